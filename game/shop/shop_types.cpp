/*
 * Publishes the shop's component types to the type registry under text names, tying each name to a
 * member pointer, a static or a method. RegisterShopTypes runs two groups: the screen with its
 * saver, marks and turntable, then the parts that dress the player. The names are plain strings,
 * so renaming a member in code leaves the published name as it was, and data that uses a name
 * depends on its string staying put. No shop state is read or changed here.
 */
#include "game/shop/shop_types.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/shop/accessory_item_marks.h"
#include "game/shop/modification_gameplay.h"
#include "game/shop/player_customization.h"
#include "game/shop/player_skin_handler.h"
#include "game/shop/save_load_data.h"
#include "game/shop/shop_data_field.h"
#include "game/shop/shop_ui.h"
#include "game/shop/turntable.h"

namespace {

// The using directive is local to this function, so ShopUI and SaveLoadData need no qualifier here
// and the rest of the file is unaffected.
void RegisterShopScreen() {
  using namespace ShopUpgradeSystem;
  using S = ShopUI;
  // The shopData field relies on the FieldCodec specialisation in shop_data_field.h, which has to
  // be included before this point. It reads the record through ShopDataFromJson, so a misshapen
  // record raises a FieldError. configured_ is not listed, as ShopUI::Awake fills it from
  // shopData.
  hc::TypeBuilder<S>("ShopUI")
      .StaticField("ins", &S::ins)
      .Field("saveLoadData", &S::saveLoadData)
      .Field("carList", &S::carList)
      .Field("shopData", &S::shopData)
      .Field("watchVideoReward", &S::watchVideoReward)
      .Field("unlockBtnText", &S::unlockBtnText)
      .Field("totalCoinsText", &S::totalCoinsText)
      .Field("LockImage", &S::LockImage)
      .Field("UnLockImage", &S::UnLockImage)
      .Field("imgHandling", &S::imgHandling)
      .Field("imgBrake", &S::imgBrake)
      .Field("imgAcceleration", &S::imgAcceleration)
      .Field("imgSpeed", &S::imgSpeed)
      .Field("drivenowbtn", &S::drivenowbtn)
      .Field("TalaImg", &S::TalaImg)
      .Field("pnlNotEnough", &S::pnlNotEnough)
      .Field("watchVideoUnlockCarBtn", &S::watchVideoUnlockCarBtn)
      .Field("unlockBtn", &S::unlockBtn)
      .Field("nextBtn", &S::nextBtn)
      .Field("previousButton", &S::previousButton)
      .Field("AccPlaybtn", &S::AccPlaybtn)
      .Field("AccUnlockByVideo", &S::AccUnlockByVideo)
      .Field("AccSelectBtnText", &S::AccSelectBtnText)
      .Field("GlassesTab", &S::GlassesTab)
      .Field("HatTab", &S::HatTab)
      .Field("MaskTab", &S::MaskTab)
      .Field("currentIndex", &S::currentIndex)
      .Field("selectedIndex", &S::selectedIndex)
      .Field("yesSelected", &S::yesSelected)
      .Field("currentGlassesAccIndex", &S::currentGlassesAccIndex)
      .Field("currentHatsAccIndex", &S::currentHatsAccIndex)
      .Field("currentMasksAccIndex", &S::currentMasksAccIndex)
      .Op("UnlockSelectButton", &S::UnlockSelectButton)
      .Op("NextButton", &S::NextButton)
      .Op("PreviousButton", &S::PreviousButton)
      .Op("ChangeCharacter", &S::ChangeCharacter)
      .Op("WatchvideoUnlockCar", &S::WatchvideoUnlockCar)
      .Op("WatchVideoForCoins", &S::WatchVideoForCoins)
      .Op("LoadScene", &S::LoadScene)
      .Op("changeGlasses", &S::changeGlasses)
      .Op("changeHats", &S::changeHats)
      .Op("changeMasks", &S::changeMasks)
      .Op("unlockAccByCash", &S::unlockAccByCash)
      .Op("UnlockAccByVideo", &S::UnlockAccByVideo)
      .Op("UpdateCoins", &S::UpdateCoins)
      .Op("ButtonSound", &S::ButtonSound)
      .Op("UnlockButtonStatus", &S::UnlockButtonStatus)
      .Op("SetCarInfo", &S::SetCarInfo)
      .Op("CheckUnlockedAcc", &S::CheckUnlockedAcc)
      .Register();
  // shopUI is the way back from the saver to the screen: saving and loading work on
  // shopUI->shopData and fail while it is empty. ShopUI's saveLoadData points the other way, so a
  // shop that saves its purchases needs both set.
  hc::TypeBuilder<SaveLoadData>("SaveLoadData")
      .Field("shopUI", &SaveLoadData::shopUI)
      .Op("Initialize", &SaveLoadData::Initialize)
      .Op("LoadData", &SaveLoadData::LoadData)
      .Op("SaveData", &SaveLoadData::SaveData)
      .Op("ClearData", &SaveLoadData::ClearData)
      .Register();
  hc::TypeBuilder<AccessoryItemMarks>("AccessoryItemMarks")
      .Field("kind", &AccessoryItemMarks::kind)
      .Field("index", &AccessoryItemMarks::index)
      .Field("priceTag", &AccessoryItemMarks::priceTag)
      .Field("priceText", &AccessoryItemMarks::priceText)
      .Field("ownedMark", &AccessoryItemMarks::ownedMark)
      .Field("shownMark", &AccessoryItemMarks::shownMark)
      .Register();
  hc::TypeBuilder<Turntable>("Turntable").Field("degreesPerSecond", &Turntable::degreesPerSecond).Register();
}

void RegisterCustomisation() {
  // ShopUI finds this component on the shown model and uses the three lists and the three select
  // methods through member pointers, so a change to their types reaches its Parts method too.
  hc::TypeBuilder<PlayerCustomization>("PlayerCustomization")
      .Field("glasses", &PlayerCustomization::glasses)
      .Field("hats", &PlayerCustomization::hats)
      .Field("masks", &PlayerCustomization::masks)
      .Op("SelectGlasses", &PlayerCustomization::SelectGlasses)
      .Op("SelectHats", &PlayerCustomization::SelectHats)
      .Op("SelectMask", &PlayerCustomization::SelectMask)
      .Op("LoadCustomization", &PlayerCustomization::LoadCustomization)
      .Register();
  hc::TypeBuilder<ModificationGameplay>("ModificationGameplay")
      .Field("glasses", &ModificationGameplay::glasses)
      .Field("hats", &ModificationGameplay::hats)
      .Field("masks", &ModificationGameplay::masks)
      .Op("GlassesCheck", &ModificationGameplay::GlassesCheck)
      .Op("MaskCheck", &ModificationGameplay::MaskCheck)
      .Op("HatCheck", &ModificationGameplay::HatCheck)
      .Register();
  // The elements of skins are described by Skin::Describe. A configured skinIndex does not last,
  // because Init overwrites it with the stored selection.
  hc::TypeBuilder<PlayerSkinHandler>("PlayerSkinHandler")
      .Field("skins", &PlayerSkinHandler::skins)
      .Field("skinIndex", &PlayerSkinHandler::skinIndex)
      .Op("Init", &PlayerSkinHandler::Init)
      .Register();
}

}  // namespace

void RegisterShopTypes() {
  RegisterShopScreen();
  RegisterCustomisation();
}
