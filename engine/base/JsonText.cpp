/*
 * Parses JSON through the library's event interface, so a parse failure arrives as a returned
 * message and not as an exception, then offers checked reads of single values. Each attempt fills
 * a fresh root through a DomBuilder; when the failure is a number too large for a double, the text
 * is rebuilt with null in its place and parsed again from the start. The readers test type and
 * range before they convert, and answer with an empty optional where a value does not fit.
 */
#include "engine/base/JsonText.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

using nlohmann::json;

// Builds the document like the library's own parser but keeps the first
// error's message instead of throwing it.
class DomBuilder {
public:
    // The false turns off exceptions inside the library's builder. The builder writes straight
    // into `root`, which must outlive it.
    explicit DomBuilder(json& root) : dom_(root, false) {}
    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& s) { return dom_.number_float(v, s); }
    bool string(json::string_t& v) { return dom_.string(v); }
    bool binary(json::binary_t& v) { return dom_.binary(v); }
    bool start_object(std::size_t n) { return dom_.start_object(n); }
    bool key(json::string_t& v) { return dom_.key(v); }
    bool end_object() { return dom_.end_object(); }
    bool start_array(std::size_t n) { return dom_.start_array(n); }
    bool end_array() { return dom_.end_array(); }
    // The position counts the characters read up to the end of the offending token, so together
    // with the token's length it locates the number. Returning false stops the parse.
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& ex) {
        error_ = ex.what();
        overflow_ = ex.id == kNumberOverflow;
        end_ = position;
        token_ = token;
        return false;
    }
    const std::string& error() const { return error_; }
    // Where the number that overflowed lies in the text, when that was the error.
    std::optional<std::size_t> overflowStart(std::string_view text) const {
        if (!overflow_ || end_ < token_.size() || end_ > text.size()) return std::nullopt;
        const std::size_t start = end_ - token_.size();
        // The token must stand in the text exactly where the arithmetic puts it, or nothing is
        // patched and the parse simply fails.
        if (text.substr(start, token_.size()) != token_) return std::nullopt;
        return start;
    }
    std::size_t overflowLength() const { return token_.size(); }

private:
    static constexpr int kNumberOverflow = 406;
    nlohmann::detail::json_sax_dom_parser<json> dom_;
    std::string error_;
    bool overflow_ = false;
    std::size_t end_ = 0;
    std::string token_;
};

// A hand-edited file rarely has more; past this the whole text is refused.
constexpr int kMaxOverflows = 64;

} // namespace

json parseJsonText(std::string_view text, bool comments, std::string& error) {
    std::string patched;
    for (int attempt = 0;; ++attempt) {
        json root;
        DomBuilder builder(root);
        if (json::sax_parse(text, &builder, json::input_format_t::json, true, comments)) {
            error.clear();
            return root;
        }
        error = builder.error().empty() ? "syntax error" : builder.error();
        // The library cannot hold a number beyond double range; it reads as
        // null instead, so only that field falls back to its default.
        const auto start = builder.overflowStart(text);
        // Any other error ends here, and so does the 65th overflow, after 64 have been replaced.
        // `error` keeps the message of the last attempt.
        if (!start || attempt == kMaxOverflows) return json(json::value_t::discarded);
        // In {"a":1e999} the token has 5 characters and ends at 10, so it starts at 5 and the new
        // text is {"a":null}.
        std::string next(text.substr(0, *start));
        next += "null";
        next += text.substr(*start + builder.overflowLength());
        // From the second round on `text` views `patched`, so `next` must be complete before the
        // old buffer is replaced, and the view must then be set anew.
        patched = std::move(next);
        text = patched;
    }
}

std::optional<float> jsonFloat(const json& value) {
    if (!value.is_number()) return std::nullopt;
    const double d = value.get<double>();
    // Tested before the cast, because converting a double outside float's range is undefined: 1e39
    // gives none.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        return std::nullopt;
    }
    return static_cast<float>(d);
}

std::optional<std::int64_t> jsonWhole(const json& value, std::int64_t lo, std::int64_t hi) {
    // Unsigned values come first because is_number_integer() is true for them too, and reading one
    // above the signed maximum as int64 would change its value.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        // A negative `hi` would turn into a huge unsigned number: with the range -10..-1, a value
        // of 5 would otherwise pass.
        if (hi < 0 || u > static_cast<std::uint64_t>(hi)) return std::nullopt;
        const auto v = static_cast<std::int64_t>(u);
        if (v < lo) return std::nullopt;
        return v;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < lo || v > hi) return std::nullopt;
        return v;
    }
    // Reals end here even when they have no fraction, so 3.0 is not a whole number.
    return std::nullopt;
}

std::optional<int> jsonInt(const json& value) {
    auto v = jsonWhole(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!v) return std::nullopt;
    return static_cast<int>(*v);
}

std::optional<std::string> jsonString(const json& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// An indent of -1 puts no line breaks between elements, and line breaks inside strings are
// escaped. The false leaves non-ASCII text as UTF-8.
std::string dumpJsonLine(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

std::string dumpJsonLine(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace engine
