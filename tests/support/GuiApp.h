#pragma once
// Tests that paint with Qt need one QGuiApplication (offscreen platform in the test environment).

namespace karvo::test {

// Creates the application object on first use; later calls do nothing.
void EnsureGuiApp();

} // namespace karvo::test
