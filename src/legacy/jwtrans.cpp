#include "legacy/jwtrans.h"

namespace karvo {

TJwTrans::TJwTrans() = default;

TJwTrans::~TJwTrans() = default;

} // namespace karvo
