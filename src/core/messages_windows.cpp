// The Windows program's texts of those that differ by system.
#include "core/messages.h"

namespace quillmere {

const SystemTexts& kSystemTexts = kWindowsTexts;
const char* const kReaderNotFoundMessage = kWindowsTexts.readerNotFound;

}  // namespace quillmere
