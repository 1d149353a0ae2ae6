#pragma once
// TJwTrans: the converter between the document models. It copies a JWW drawing into a JWS symbol or
// a clipboard model and a JWS symbol into a clipboard model; the caller sets the source and target
// references, calls one operation and then writes the target with that document's own writer.
//
// No operation shows a message or lets an exception out: each returns true when it completed and
// false on an error, after which the caller writes nothing.

#include "foundation/jwwtype_records.h"

#include <cstdint>
#include <string>

namespace karvo {

class TJcfData;
class TJwcData;
class TJwkData;
class TJwsData;
class TJwwData;

class TJwTrans {
public:
    TJwTrans();
    virtual ~TJwTrans();
    TJwTrans(const TJwTrans&) = delete;
    TJwTrans& operator=(const TJwTrans&) = delete;

    // The documents of the current call, set by the caller, never owned.
    TJwcData* JwcDoc = nullptr;
    TJwkData* JwkDoc = nullptr;
    TJwwData* JwwDoc = nullptr;
    TJwsData* JwsDoc = nullptr;
    TJcfData* JcfDoc = nullptr;

    // ---- Copies between models of the JWW family ----
    // Every element, definition and block-tree entry arrives unchanged with its array, index and
    // count (the tree is not rebuilt); the target is reset first and gets version 420 and the 16
    // group scales of the source. A text naming the temporary folder, "^@BM%temp%" + rest, becomes
    // "^@BM" + rest. False (the caller writes nothing) when a document is missing or memory ran out.

    // JwsDoc into JcfDoc; the base point is the symbol's.
    bool CopyJwsToClip();
    // JwwDoc into JcfDoc; the base point is (0, 0).
    bool CopyJwwToClip();
    // JwwDoc into JwsDoc; base point (0, 0), the drawing's stored extents (DocExtents) in the last
    // four header doubles.
    bool CopyJwwToJws();

    static void CopyEntityBase(TEntJwwBase& target, const TEntJwwBase& source) { target = source; }
};

} // namespace karvo
