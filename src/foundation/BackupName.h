#pragma once
// The name an existing file is moved to before a copy or save takes its place, so that nothing of
// the user's is lost. Paths are Shift-JIS strings with native "/" separators.

#include "platform/AtomicFile.h"

#include <string>

namespace karvo {

// "a.jww" -> "a._JWW": the extension (from the last "." of the file name) becomes "._" followed by
// the old extension upper-cased without its dot ("a" -> "a._"). When that name is taken, "~1", "~2"
// ... go before it ("a~1._JWW"). Empty when every name up to "~9999" is taken.
std::string BackupPathFor(const std::string& path);

// The first name BackupPathFor tries, whether or not it is taken: "a.jww" -> "a._JWW", "a" -> "a._".
std::string PlainBackupPathFor(const std::string& path);

// While it lives, a drawing written onto `path` keeps the file it replaces under PlainBackupPathFor,
// moved there only when the new file is complete. The saves that back up the file they replace
// (the saves of the File menu, the conversions and the batch jobs writing drawings) hold one
// around their write.
BackupOnCommit KeepBackupWhenReplacing(const std::string& path);

} // namespace karvo
