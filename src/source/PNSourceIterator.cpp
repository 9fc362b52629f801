#include "source/PNSourceIterator.h"

namespace pelorn {

PNSourceIterator::~PNSourceIterator() = default;

} // namespace pelorn
