// Drawing a JWW drawing: the family's passes and element drawers with the JWW options.
#include "jww/jwwunit.h"

namespace karvo {

TJwwPassOptions TJwwData::PassOptions() const {
    return {};
}

} // namespace karvo
