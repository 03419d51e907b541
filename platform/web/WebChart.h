#pragma once

#include <string>

namespace web {

// For the browser test: a chart packaged with the site under /test-charts
// plays in a song's place. Only a bare name is taken (letters, digits, "_"
// and "-"), so the page's address can name nothing outside that folder.
bool isTestChartName(const std::string& name);

// Puts the packaged chart `name` at the resource root under song `level`'s
// chart file name, where it is found before the song's own. False (logged)
// when the name is refused or no such chart is packaged.
bool playTestChartAs(const std::string& name, int level);

} // namespace web
