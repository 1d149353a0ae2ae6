#pragma once
// How every file dialog of the program is shown: modally, and closed together with what it popped
// up. Confirmed with Return while the completer of its name field shows its list, Qt's dialog
// closes but leaves that list, a top-level popup, over the window below, where it takes the next
// key or click.

class QFileDialog;

namespace karvo {

// Shows the dialog modally; QDialog::Accepted or QDialog::Rejected. No popup of it stays open.
int RunFileDialog(QFileDialog& dialog);

} // namespace karvo
