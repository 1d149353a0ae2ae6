// Drawing a clipboard document: the family's passes and element drawers with the base-point circle,
// the print turned about the base point and image paths used as stored.
#include "clipfile/jclfunit.h"

namespace karvo {

TJwwPassOptions TJcfData::PassOptions() const {
    TJwwPassOptions options = BasePointPassOptions(BasePoint);
    // A printed top-level dimension's text takes the scale of the dimension's group.
    options.PrintTopLevelOwnLayers = false;
    return options;
}

} // namespace karvo
