// The Linux program's texts of those that differ by system.
#include "core/messages.h"

namespace quillmere {

const SystemTexts& kSystemTexts = kLinuxTexts;
const char* const kReaderNotFoundMessage = kLinuxTexts.readerNotFound;

}  // namespace quillmere
