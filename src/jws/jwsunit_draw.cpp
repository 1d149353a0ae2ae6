// Drawing a JWS symbol: the family's passes and element drawers with the base-point circle, the
// print turned about the base point and image paths used as stored.
#include "jws/jwsunit.h"

namespace karvo {

TJwwPassOptions TJwsData::PassOptions() const {
    return BasePointPassOptions(BasePoint);
}

} // namespace karvo
