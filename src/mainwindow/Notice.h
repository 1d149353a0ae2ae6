#pragma once
// Plain notices: a modal message box with one OK button, titled with the application title.

#include <functional>
#include <string>

namespace karvo {

// Shows the Shift-JIS text and returns when the user has closed the box.
void ShowNotice(const std::string& text);

// Replaces the box by `sink` (tests record the notices instead of waiting for a click); an empty
// function brings the box back.
void SetNoticeSink(std::function<void(const std::string&)> sink);

} // namespace karvo
