#pragma once

namespace quendric {

// The author's web page and the Help menu item that names it.
constexpr const char* kWebPageAddress = "https://www.example.org/orvell/quendric/";
constexpr const char* kWebPageMenuText = "&www.example.org/orvell";

// Opens the web page in the desktop's default browser. Nothing happens, and nothing is said,
// when the desktop has no browser.
void OpenWebPage();

}  // namespace quendric
