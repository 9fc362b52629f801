// PNStreamIterator is declared together with its interface, PNSourceIterator.
#ifndef PELORN_SOURCE_PNSTREAMITERATOR_H
#define PELORN_SOURCE_PNSTREAMITERATOR_H

#include "source/PNSourceIterator.h"

#endif
