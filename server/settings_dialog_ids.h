// Resource ids of the settings dialog; its control and string ids are the settings model's.
#pragma once
#include "settings_ids.h"

#define IDD_BARCODE_SETTINGS 130
