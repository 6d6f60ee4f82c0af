#pragma once

#include <string>

// Whether JPEG data (a /DCTDecode stream's) decodes without an error or a warning, as a RIP
// decodes it. libjpeg's own messages go nowhere: qpdf's decoder would print its warnings on the
// terminal and take the data as sound. False, with libjpeg's reason, when it does not decode.
bool JpegDecodes(const std::string &data, std::string *why);
