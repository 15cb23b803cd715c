#include "vantr/Object.h"

namespace vantr::io {

Object::~Object() = default;

} // namespace vantr::io
