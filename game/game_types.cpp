#include "game/game_types.h"

#include "engine/core/type_registry.h"
#include "game/frontend/game_music.h"
#include "game/frontend/play_sfx_on_click.h"
#include "game/frontend/play_sfx_on_enable.h"
#include "game/frontend/sound_manager.h"
#include "game/mission/level_manger.h"
#include "game/shop/save_load_data.h"
#include "game/shop/shop_data_field.h"
#include "game/shop/shop_ui.h"

namespace {

void RegisterFrontendTypes() {
  using PlayByName = void (SoundManager::*)(std::string);
  hc::TypeBuilder<SoundManager>("SoundManager")
      .StaticField("m_Instance", &SoundManager::m_Instance)
      .Field("audioPlayer", &SoundManager::audioPlayer)
      .Op("PlaySoundFX", static_cast<PlayByName>(&SoundManager::PlaySoundFX))
      .Op("PauseMusic", &SoundManager::PauseMusic)
      .Op("ResumeMusic", &SoundManager::ResumeMusic)
      .Op("StopMusic", &SoundManager::StopMusic)
      .Op("GlobalVolumeChanged", &SoundManager::GlobalVolumeChanged)
      .Op("GlobalMusicVolumeChanged", &SoundManager::GlobalMusicVolumeChanged)
      .Op("GlobalSoundVolumeChanged", &SoundManager::GlobalSoundVolumeChanged)
      .Register();
  hc::TypeBuilder<GameMusic>("GameMusic")
      .Field("music", &GameMusic::music)
      .Field("volume", &GameMusic::volume)
      .Field("loop", &GameMusic::loop)
      .Field("persist", &GameMusic::persist)
      .Register();
  hc::TypeBuilder<PlaySfxOnEnable>("PlaySfxOnEnable")
      .Field("sfx", &PlaySfxOnEnable::sfx)
      .Field("delay", &PlaySfxOnEnable::delay)
      .Op("PlaySFX", &PlaySfxOnEnable::PlaySFX)
      .Register();
  hc::TypeBuilder<PlaySFX_OnClick>("PlaySFX_OnClick")
      .Field("sfx", &PlaySFX_OnClick::sfx)
      .Field("btn", &PlaySFX_OnClick::btn)
      .Op("OnClick", &PlaySFX_OnClick::OnClick)
      .Register();
}

void RegisterMissionTypes() {
  hc::TypeBuilder<LevelManger>("LevelManger")
      .StaticField("ins", &LevelManger::ins)
      .Field("Stars", &LevelManger::Stars)
      .Field("highScore", &LevelManger::highScore)
      .Field("Levels", &LevelManger::Levels)
      .Field("IsGameStartedFirstTime", &LevelManger::IsGameStartedFirstTime)
      .Field("currentLevel", &LevelManger::currentLevel)
      .Field("FileName", &LevelManger::FileName)
      .Field("TotalLevels", &LevelManger::TotalLevels)
      .Field("isFirst", &LevelManger::isFirst)
      .Op("InitializVariables", &LevelManger::InitializVariables)
      .Op("Load", &LevelManger::Load)
      .Op("Save", &LevelManger::Save)
      .Op("LevelCompleteWithoutSceneChange", &LevelManger::LevelCompleteWithoutSceneChange)
      .Op("LevelCompleted", &LevelManger::LevelCompleted)
      .Op("Completed", &LevelManger::Completed)
      .Op("CompletedOnvideo", &LevelManger::CompletedOnvideo)
      .Op("nextLevelbtn", &LevelManger::nextLevelbtn)
      .Op("Reset", &LevelManger::Reset)
      .Op("UnlockAllLevel", &LevelManger::UnlockAllLevel)
      .Register();
}

void RegisterShopTypes() {
  using namespace ShopUpgradeSystem;
  hc::TypeBuilder<ShopUI>("ShopUI").Field("shopData", &ShopUI::shopData).Register();
  hc::TypeBuilder<SaveLoadData>("SaveLoadData")
      .Field("shopUI", &SaveLoadData::shopUI)
      .Op("Initialize", &SaveLoadData::Initialize)
      .Op("LoadData", &SaveLoadData::LoadData)
      .Op("SaveData", &SaveLoadData::SaveData)
      .Op("ClearData", &SaveLoadData::ClearData)
      .Register();
}

}  // namespace

void RegisterGameTypes() {
  RegisterFrontendTypes();
  RegisterMissionTypes();
  RegisterShopTypes();
}
