#pragma once
// A converter wired to one document of each kind (JWC, JWK, JWW, JWS, clipboard) for the tests of its
// conversions and copies, and a folder for the files they write. A fixture deriving from it fills
// the source it converts.

#include "clipfile/jclfunit.h"
#include "jws/jwsunit.h"
#include "jww/jwwunit.h"
#include "legacy/jwcunit.h"
#include "legacy/jwkunit.h"
#include "legacy/jwtrans.h"
#include "support/JwwFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace karvo::test {

class JwTransTest : public ::testing::Test {
protected:
    JwTransTest() {
        trans_.JwcDoc = &jwc_;
        trans_.JwkDoc = &jwk_;
        trans_.JwwDoc = &jww_;
        trans_.JwsDoc = &jws_;
        trans_.JcfDoc = &clip_;
    }

    // Saves `doc` at `version` as `fileName` in the test's folder and reads it into `back`; false
    // when either fails.
    template <typename Doc>
    bool SavedAndReadBack(Doc& doc, int32_t version, const std::string& fileName, Doc& back) {
        const std::string path = folder_.File(fileName);
        return doc.SaveToFile(path, version) && back.LoadFromFile(path);
    }

    TJwTrans trans_;
    TJwcData jwc_;
    TJwkData jwk_;
    TJwwData jww_;
    TJwsData jws_;
    TJcfData clip_;
    JwwTestFolder folder_;
};

} // namespace karvo::test
