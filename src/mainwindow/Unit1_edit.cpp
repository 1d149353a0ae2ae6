// The Edit menu's rounding and block explosion: both change the open JWW-family document in memory
// and redraw it in the current view; neither saves it.
#include "mainwindow/Unit1.h"

#include "clipfile/jclfunit.h"
#include "foundation/UnitGval.h"
#include "jws/jwsunit.h"
#include "jww/jwwunit.h"
#include "mainwindow/BlockTreeModel.h"
#include "platform/Cp932.h"
#include "platform/MessagePump.h"
#include "platform/Messages.h"

namespace karvo {

using namespace karvo::literals;

void TForm1::MnuEditMarumeClick() {
    if (!BeginDrawingCommand()) return;
    const std::string extension = UpperCaseExtension(CurrentFile);
    const TDrawingKind kind = DrawingKindOf(extension);
    if (kind == TDrawingKind::Jwc || kind == TDrawingKind::Jwk) {
        SetStatusText(1, "このファイル形式は丸め処理出来ません。"_sjis);
        return;
    }
    StopTimer1();
    SetStatusText(1, {});
    TForm9Fields fields;
    fields.RoundParams = RoundParamsOf(RoundingSettings);
    Dialogs.Rounding(fields);
    if (fields.OkPressed) {
        RoundingSettings = RoundingSettingsOf(fields.RoundParams);
        ProcessPendingMessages();
        switch (kind) {
        case TDrawingKind::Jww:
        case TDrawingKind::Qdx:
            JwwDoc->RoundValues();
            break;
        case TDrawingKind::Jws:
            JwsDoc->RoundValues();
            break;
        case TDrawingKind::Clip:
            JcfDoc->RoundValues();
            break;
        default:
            break;
        }
        // The current view: neither the extents nor the trees are taken again.
        DrawDocument(extension);
        SetStatusText(1, "丸め処理を行いました。"_sjis);
    }
    RestartTimer1();
}

void TForm1::MnuEditExplodeClick() {
    if (!BeginDrawingCommand()) return;
    if (BlockTreeNodes->rowCount() == 0) {
        SetStatusText(1, "ブロック図形は存在しません。"_sjis);
        return;
    }
    StopTimer1();
    if (!AskExplodeAll()) {
        SetStatusText(1, "ブロック図形を分解しませんでした。"_sjis);
    } else {
        SetStatusText(1, "ブロック図形の分解中です..."_sjis);
        SetStatusText(1, ExplodeDrawingBlocks() ? "ブロック図形を分解しました。"_sjis
                                                : "ブロック図形が分解出来ませんでした。"_sjis);
    }
    RestartTimer1();
}

bool TForm1::AskExplodeAll() {
    return AskYesNo("ブロック図形を全て分解します。よろしいですか？"_sjis);
}

bool TForm1::ExplodeDrawingBlocks() {
    const std::string extension = UpperCaseExtension(CurrentFile);
    const TDrawingKind kind = DrawingKindOf(extension);
    // The explosion is all or nothing: a refused one leaves the document as it was, with any
    // rounding not yet saved, so the file is not read again.
    bool exploded = false;
    switch (kind) {
    case TDrawingKind::Jww:
    case TDrawingKind::Qdx:
        exploded = JwwDoc->ExplodeBlocks();
        break;
    case TDrawingKind::Jws:
        exploded = JwsDoc->ExplodeBlocks();
        break;
    case TDrawingKind::Clip:
        exploded = JcfDoc->ExplodeBlocks();
        break;
    default:
        return true;
    }
    ApplyLayersAndExtents(kind);
    FillTrees(kind);
    DrawDocument(extension);
    return exploded;
}

} // namespace karvo
