#pragma once
// Field-by-field comparison of JWW-family models for the round-trip tests: the element arrays,
// their file order and the block definitions. A failure names the first differing place.

#include "foundation/jwwtype_records.h"

#include <gtest/gtest.h>

namespace karvo::test {

::testing::AssertionResult SameElementLists(const TEntJwwElementLists& a, const TEntJwwElementLists& b);
::testing::AssertionResult SameBlockDefs(const std::vector<TEntJwwBlockDef>& a,
                                         const std::vector<TEntJwwBlockDef>& b);

} // namespace karvo::test
