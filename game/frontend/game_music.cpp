/*
 * Passes its settings to the sound manager, which must exist by then.
 */
#include "game/frontend/game_music.h"

#include "game/frontend/sound_manager.h"

void GameMusic::Start() { SoundManager::Ins()->PlayMusic(music, volume, loop, persist); }
