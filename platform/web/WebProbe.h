#pragma once

// What the page and the browser test read from the running game, as JSON
// text: the scene, the frame times, whether progress is kept, and in a song
// the HUD's counts and the tap notes a finger could hit right now (positions
// as fractions of the canvas from its top left corner, and their grade). Exported to
// JavaScript with the back button's entry:
//   Module.ccall('tessavo_web_probe', 'string')
//   Module.ccall('tessavo_web_locate', 'string', ['string'], ['playButton'])
//   Module.ccall('tessavo_web_stored', 'string', ['string'], [key])
//   Module._tessavo_web_back()
extern "C" {
const char* tessavo_web_probe();
// The centre of the first node of that name that is shown and, for a
// widget, enabled; "null" when none.
const char* tessavo_web_locate(const char* nodeName);
// A progress-store value as text; "" when the key is absent.
const char* tessavo_web_stored(const char* key);
void tessavo_web_back();
}
