#pragma once

#include "personnel/PersonnelRecord.h"

#include <QString>

#include <array>

namespace volantix {

// The e-mail-to-text-message gateway of each carrier code of the personnel screen (0 to 13):
// "@" and the carrier's gateway domain, appended to a cell number to text it. Code 0 ("Do Not
// Use") is empty. Straight Talk/Xfinity, Tracfone and Verizon/Spectrum share Verizon's gateway.
const std::array<QString, kCarrierCount>& CarrierGateways();

} // namespace volantix
