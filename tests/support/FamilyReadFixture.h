#pragma once
// A fixture for the reads of a JWS symbol or a clipboard document (traits of JwwFamilyDocs.h): bytes
// written as the document's file in a folder of the test's own and read, whole or limited.

#include "support/JwwFamilyDocs.h"
#include "support/JwwFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace karvo::test {

template <typename Traits> class FamilyReadTest : public ::testing::Test {
protected:
    // Writes `bytes` as the document's file and reads it, whole or (limit 0 or more) limited.
    bool Load(const std::string& bytes, int32_t limit = -1) {
        WriteTestFile(path_, bytes);
        return limit < 0 ? doc_.LoadFromFile(path_) : doc_.LoadFromFileLimited(path_, limit);
    }

    JwwTestFolder folder_;
    std::string path_ = folder_.File(std::string("data") + Traits::Extension);
    typename Traits::Doc doc_;
};

} // namespace karvo::test
