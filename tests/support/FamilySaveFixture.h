#pragma once
// A fixture for the saves of a JWS symbol or a clipboard document (traits of JwwFamilyDocs.h): a
// model started as a read leaves it, saved into a folder of the test's own and read back.

#include "support/JwwFamilyDocs.h"
#include "support/JwwModelBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace karvo::test {

template <typename Traits> class FamilySaveTest : public ::testing::Test {
protected:
    using Doc = typename Traits::Doc;

    // The model of `version` with 16 layer groups of scale 1.
    Doc& Start(int32_t version) {
        Traits::Start(doc_, version);
        GiveLayerGroups(doc_);
        return doc_;
    }
    // Saves at `version` and returns the bytes written.
    std::string Save(int32_t version) {
        Finish(doc_);
        EXPECT_TRUE(doc_.SaveToFile(path_, version));
        return ReadTestFile(path_);
    }
    Doc& ReadBack() {
        EXPECT_TRUE(back_.LoadFromFile(path_));
        return back_;
    }

    JwwTestFolder folder_;
    std::string path_ = folder_.File(std::string("out") + Traits::Extension);
    Doc doc_;
    Doc back_;
};

} // namespace karvo::test
