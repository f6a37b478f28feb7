#pragma once

// Registers the components that place ads and log analytics events.
void RegisterServicesTypes();
