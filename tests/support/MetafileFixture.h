#pragma once
// Small Windows metafiles written with libUEMF, independently of the program's own code: a frame of
// 400 x 300 pixels (EMF) or 4 x 3 inches (WMF) with a red diagonal, a rectangle and, when asked, the
// text "図面" in CP932 bytes (EMR_EXTTEXTOUTA and META_TEXTOUT, the records that carry code-page text).

#include <string>

namespace karvo::test {

// Write the file at a UTF-8 (system) path; false when libUEMF fails.
bool WriteEmfFixture(const std::string& fsPath, bool withText);
bool WriteWmfFixture(const std::string& fsPath, bool withText);

} // namespace karvo::test
