// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The project view opens its menus with the same keys as the publisher's lists.
#include "platform/context_menu_key.h"
