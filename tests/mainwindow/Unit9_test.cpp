// The rounding dialog as the user meets it: its nine lists, the selections it keeps from one
// showing to the next, and OK refused while a list has no selection.
#include "mainwindow/Unit9.h"

#include "platform/Beep.h"
#include "platform/Cp932.h"
#include "support/MainWindowFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

// Texts are turned back into Shift-JIS so that they compare byte for byte with the _sjis literals,
// in list order.
std::vector<std::string> Items(const QComboBox* list) {
    std::vector<std::string> items;
    for (int i = 0; i < list->count(); ++i)
        items.push_back(QStringToCp932(list->itemText(i)));
    return items;
}

// One form lives through a whole test, so a second Show meets the selections left by the first.
// Each test gets a new form, with nothing selected.
class RoundingDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs its application object before the first widget is made, so this precedes the
        // form.
        EnsureWidgetApp();
        // The sink counts beeps in place of sounding them. It captures this fixture, so TearDown
        // has to remove it before the fixture is gone.
        SetBeepSink([this] { ++beeps_; });
        form_ = std::make_unique<TForm9>();
    }
    void TearDown() override { SetBeepSink({}); }

    // Shows the dialog with `params`; `act` runs once it is up, and must close it.
    TForm9Fields Show(const std::array<int32_t, 9>& params, const std::function<void()>& act) {
        TForm9Fields fields;
        // RoundParams carries values both ways: the item index for each list going in, and the
        // selections coming out when OK is accepted.
        fields.RoundParams = params;
        // The action is queued first because Execute blocks until the dialog closes. Naming the
        // form as context drops the call if the form is destroyed before it fires.
        QTimer::singleShot(0, &Dialog(), act);
        Dialog().Execute(fields);
        return fields;
    }

    TForm9& Dialog() { return *form_; }
    std::unique_ptr<TForm9> form_;
    int beeps_ = 0;
};

TEST_F(RoundingDialogTest, NineListsOfTheirOwnItemsUnderTheirLabels) {
    // The index of an item is its number of decimals, 0 to 12. The digits up to 9 are full-width
    // characters, while 10 to 12 are plain ASCII.
    const std::vector<std::string> decimals{"０"_sjis, "１"_sjis, "２"_sjis, "３"_sjis, "４"_sjis,
                                            "５"_sjis, "６"_sjis, "７"_sjis, "８"_sjis, "９"_sjis,
                                            "10",      "11",      "12"};
    const std::vector<std::string> methods{"四捨五入"_sjis, "切り捨て"_sjis};
    // Item n stands for ten to the power of minus n: index 0 is 1, index 3 is 0.001 and index 12
    // the smallest.
    const std::vector<std::string> tolerances{"1",
                                              "0.1",
                                              "0.01",
                                              "0.001",
                                              "0.0001",
                                              "0.00001",
                                              "0.000001",
                                              "0.0000001",
                                              "0.00000001",
                                              "0.000000001",
                                              "0.0000000001",
                                              "0.00000000001",
                                              "0.000000000001"};
    // Entry i describes ComboBox i + 1. The third is the only tolerance list; the others pair a
    // number of decimals with a method.
    const std::vector<std::string>* expected[9] = {&decimals, &methods, &tolerances, &decimals, &methods,
                                                   &decimals, &methods, &decimals,   &methods};
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE("ComboBox" + std::to_string(i + 1));
        EXPECT_EQ(Items(Dialog().ComboBoxes[i]), *expected[i]);
        EXPECT_FALSE(Dialog().ComboBoxes[i]->isEditable());
        // Index -1 is Qt's "no selection": a new form has no choice until Execute sets one.
        EXPECT_EQ(Dialog().ComboBoxes[i]->currentIndex(), -1);
    }
    EXPECT_EQ(QStringToCp932(Dialog().windowTitle()), "丸め処理（JWW/JWS/QDX/クリップボード形式）"_sjis);
    EXPECT_EQ(QStringToCp932(Dialog().Button1->text()), "OK(&Y)"_sjis);
    EXPECT_EQ(QStringToCp932(Dialog().Button2->text()), "キャンセル(&N)"_sjis);
    EXPECT_TRUE(Dialog().Button1->isDefault());

    std::vector<std::string> labels;
    // The labels come in the order of the form's children, and the comparison depends on that
    // order since "丸め処理方法" occurs four times.
    for (const QLabel* label : Dialog().findChildren<QLabel*>())
        labels.push_back(QStringToCp932(label->text()));
    EXPECT_EQ(labels, (std::vector<std::string>{
                          "座標(図寸)丸め　小数点以下桁数"_sjis, "丸め処理方法"_sjis,
                          "水平・垂直度の許容精度(線,文字)"_sjis, "半径(図寸)丸め　小数点以下桁数"_sjis,
                          "丸め処理方法"_sjis, "角度(°)丸め　小数点以下桁数"_sjis, "丸め処理方法"_sjis,
                          "文字高/幅/間隔丸め 小数点以下桁数"_sjis, "丸め処理方法"_sjis}));
}

TEST_F(RoundingDialogTest, OkHandsBackTheSelectionsAndAValueOutsideAListKeepsItsLastOne) {
    // These indexes all exist in their lists; 12 is the last item of a list of 13.
    TForm9Fields fields = Show({3, 1, 5, 12, 0, 0, 1, 7, 0}, [this] {
        // Focus starts on the Cancel button although OK is the default button.
        EXPECT_EQ(Dialog().focusWidget(), Dialog().Button2);
        // The ninth list goes from 0 to 1, so the result must come from the lists and not from the
        // values passed in.
        Dialog().ComboBoxes[8]->setCurrentIndex(1);
        Dialog().Button1->click();
    });
    EXPECT_TRUE(fields.OkPressed);
    EXPECT_EQ(fields.RoundParams, (std::array<int32_t, 9>{3, 1, 5, 12, 0, 0, 1, 7, 1}));

    // 20 and -1 name no item: those lists show what they showed before.
    fields = Show({20, 1, -1, 2, 0, 4, 0, 2, 0}, [this] { Dialog().Button1->click(); });
    EXPECT_TRUE(fields.OkPressed);
    // The first list keeps 3 and the third keeps 5 from the showing before. The other seven take
    // the new values, for instance the fourth goes from 12 to 2.
    EXPECT_EQ(fields.RoundParams, (std::array<int32_t, 9>{3, 1, 5, 2, 0, 4, 0, 2, 0}));
    EXPECT_EQ(beeps_, 0);
}

TEST_F(RoundingDialogTest, OkWithAListUnselectedBeepsFocusesItAndStaysOpen) {
    // At the first showing a value of 20 leaves the list without a selection.
    bool stayedOpen = false;
    QWidget* focused = nullptr;
    // Only the third value is out of range, so the refusal can be pinned to ComboBoxes[2]. 12 and
    // 0 are valid in the lists they go to.
    TForm9Fields fields = Show({12, 0, 20, 12, 0, 12, 0, 12, 0}, [&] {
        Dialog().Button1->click();
        // Visibility and focus are read inside the action, since both would be different once the
        // dialog has closed.
        stayedOpen = Dialog().isVisible();
        focused = Dialog().focusWidget();
        // The refused OK left the dialog open, so Cancel is needed for Execute to return.
        Dialog().Button2->click();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(focused, Dialog().ComboBoxes[2]);
    EXPECT_EQ(beeps_, 1);
    EXPECT_FALSE(fields.OkPressed);
    EXPECT_EQ(fields.RoundParams[2], 20); // Cancel hands nothing back
}

} // namespace
