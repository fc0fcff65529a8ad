// The pictures of the row marks in the Qt window.
#pragma once

#include <QIcon>

#include "printing/run_fates.h"

namespace quillmere {

// The mark's picture, drawn once and kept.
QIcon MarkPicture(RowFate fate);

}  // namespace quillmere
