#pragma once

// Registers the shop screen and its saved data.
void RegisterShopTypes();
