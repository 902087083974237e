#pragma once
// One tile of the skin shop: a small hero on a podium and the way to get that look. The tile's
// state comes from its catalogue entry and the player's lists (worn, owned, then the first way
// of getting it that is set); a price the player cannot pay is greyed and stays grey while the
// shop is open. Tapping the tile previews the look (and wears an owned one); its buttons buy,
// unlock by video, try for one level or say that a way is not open yet. Only a tile in view
// shows its display part and dresses its figure (ItemSkinDetectVisible).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/math/vec2.h"
#include "tower/data/skin_config.h"

namespace kf {

class Button;
class Image;
class Object;
class SkeletonAnimation;
class Text;

enum class ItemSkinState : int32_t {
  Bought = 0,
  Used = 1,
  BuyGold = 2,
  BuyDiamond = 3,
  WatchAds = 4,
  Spin = 5,
  DailyReward = 6,
  Rescue = 7,
  Treasure = 8,
};

/// The state a tile shows for `info`; `valid` turns false for an entry with no way to get it
/// (the tile then shows as owned).
ItemSkinState StateOfSkin(const SkinInfo& info, const std::string& usedSkin, const std::vector<std::string>& unlocked,
                          int32_t level, bool& valid);

struct ItemSkinParts {
  Ref<SkeletonAnimation> skeleton;
  Ref<Image> imgPodium;
  Ref<Object> objectPink;
  Ref<Object> display;
  Ref<Button> tile;  ///< the tile itself: preview
  Ref<Button> btnBuyGold;
  Ref<Button> btnBuyDiamond;
  Ref<Button> btnWatchAds;
  Ref<Button> btnSpin;
  Ref<Button> btnDailyReward;
  Ref<Button> btnRescue;
  Ref<Button> btnTreasure;
  Ref<Button> btnTry;  ///< optional
  Ref<Text> textGold;
  Ref<Text> textDiamond;
  Ref<Text> textRescue;
  std::string spriteUsed = "ui/podium-used";
  std::string spriteBought = "ui/podium-bought";
  std::string spriteNotBought = "ui/podium-not-bought";
  std::string spriteBtnDisable = "ui/button-disabled";
};

class ItemSkin final : public Cloneable<ItemSkin> {
 public:
  ItemSkin() = default;
  explicit ItemSkin(ItemSkinParts parts) : parts_(std::move(parts)) {}

  /// Takes the state from the entry at catalogue position `index` and the player's lists.
  void Init(int32_t index, const SkinInfo& info);
  /// Shows the podium and the buttons of the current state.
  void Display();
  /// After any spending: a price now above the player's money is greyed; nothing is re-enabled.
  void DisableButtonBuy();
  /// Worn from now on, or no longer worn (owned).
  void SetUsed(bool used);

  /// The tile came into view: display part on, figure dressed.
  void Show();
  /// The tile left the view: display part off.
  void Hide();

  int32_t index() const { return index_; }
  ItemSkinState State() const { return _state; }
  const SkinInfo& Info() const { return info_; }
  const std::string& Skin() const { return info_.skin; }
  bool Tried() const { return _tried; }
  int32_t LevelUnlocked() const { return _levelUnlocked; }
  const ItemSkinParts& Parts() const { return parts_; }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;

 private:
  void HideButtons();
  void ShowPrice(const Ref<Button>& button, const Ref<Text>& text, int32_t price, int32_t owned);
  void Grey(const Ref<Button>& button);
  void BuyByGold();
  void BuyByDiamond();
  void WatchAdsToBuy();
  void WatchAdsToTry();

  ItemSkinParts parts_;
  SkinInfo info_;
  int32_t index_ = 0;
  ItemSkinState _state = ItemSkinState::Bought;
  int32_t _gold = 0;
  int32_t _diamond = 0;
  int32_t _levelUnlocked = 0;
  bool _tried = false;
  bool dressed_ = false;
  ConnectionSet taps_;
};

/// Watches whether its tile overlaps `viewport` on screen, and shows or hides the tile as it
/// comes into and goes out of view.
class ItemSkinDetectVisible final : public Cloneable<ItemSkinDetectVisible> {
 public:
  ItemSkinDetectVisible() = default;
  explicit ItemSkinDetectVisible(Object& viewport) : viewport_(viewport) {}

  bool Visible() const { return visible_; }
  void RemapReferences(const CloneMap& map) override { viewport_ = map.Map(viewport_); }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  bool InView() const;
  void Apply(bool visible);

  Ref<Object> viewport_;
  bool visible_ = true;
  bool known_ = false;
};

/// A tile under `parent` at `position`, its buttons wired; `tutorial` adds the pointing hand on
/// its gold button.
ItemSkin& BuildItemSkin(Object& parent, Object& viewport, Vec2 position, bool tutorial);

}  // namespace kf
