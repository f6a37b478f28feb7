#pragma once

// Registers the utility behaviours (traffic removal, culling distances, simple cameras).
void RegisterUtilTypes();
