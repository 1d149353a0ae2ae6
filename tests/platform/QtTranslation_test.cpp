// Qt's own dialogs speak Japanese whatever the machine's locale.
#include "platform/QtTranslation.h"

#include "support/MainWindowFixture.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

#include <cstdlib>

namespace karvo {
namespace {

TEST(QtTranslation, TheOpenDialogSpeaksJapaneseUnderTheCLocale) {
    // The locale of a machine without Japanese, before the application reads it.
    setenv("LANG", "C", 1);
    setenv("LC_ALL", "C", 1);
    test::EnsureWidgetApp();
    ASSERT_TRUE(InstallQtTranslation());
    EXPECT_TRUE(InstallQtTranslation()); // a second call changes nothing

    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    QStringList texts;
    for (const QPushButton* button : dialog.findChild<QDialogButtonBox*>()->findChildren<QPushButton*>())
        texts << button->text();
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    const QString all = texts.join('|');
    EXPECT_TRUE(all.contains(QString::fromUtf8("開く"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QString::fromUtf8("キャンセル"))) << all.toStdString();
    EXPECT_FALSE(all.contains("Cancel")) << all.toStdString();
    EXPECT_FALSE(all.contains("&Open")) << all.toStdString();
}

} // namespace
} // namespace karvo
