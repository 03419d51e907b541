#include "common/Untility.h"

std::vector<std::string> StrSplit(const std::string& text, const std::string& separators) {
    std::vector<std::string> pieces;
    std::string::size_type pos = 0;
    while (true) {
        const auto separator = text.find_first_of(separators, pos);
        if (separator == std::string::npos) {
            pieces.push_back(text.substr(pos));
            return pieces;
        }
        pieces.push_back(text.substr(pos, separator - pos));
        pos = text.find_first_not_of(separators, separator);
        if (pos == std::string::npos) return pieces;
    }
}
