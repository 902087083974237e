#pragma once
// The skin shop: a large preview of the hero on top and, in a scroll view below, one tile a
// catalogue entry, three a row on podiums. The tiles are rebuilt from the catalogue each time
// the shop opens and freed when it closes. Tapping a tile previews its look on the big figure
// (and wears it when owned); buying or winning a skin by video wears it at once; the money shown
// follows every purchase. Closing hands the worn skin to the progress store and lets the home
// screen refresh its hero and money. At level 2 the second tile is the skin tutorial's.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "tower/data/skin_config.h"

namespace kf {

class Button;
class ItemSkin;
class Object;
class SkeletonAnimation;
class Text;

struct PopupSkinParts {
  Ref<Object> viewport;     ///< the scroll view's object
  Ref<Object> rectContent;  ///< the scrolled content
  Ref<Object> grid;         ///< parent of the tiles
  Ref<Object> layoutBars;   ///< parent of the separators added below the third row
  Ref<Object> objectBar;    ///< separators above the second and third rows; their distance is the row pitch
  Ref<Object> objectBar2;
  Ref<SkeletonAnimation> character;
  Ref<Text> textGold;
  Ref<Text> textDiamond;
  Ref<Button> btnHome;  ///< closes the shop; has a "tutorial" hand child
  Ref<Object> effectBuySkin;
  Ref<Object> effectTrySkin;
};

class PopupSkin final : public Cloneable<PopupSkin> {
 public:
  /// Content height without the rows beyond the third, and what is added below the last row.
  static constexpr float kContentTop = 150.0f;
  static constexpr float kContentBottom = 550.0f;
  static constexpr std::array<std::string_view, 2> _animCharacter{"win2", "win"};

  PopupSkin() = default;
  explicit PopupSkin(PopupSkinParts parts) : parts_(std::move(parts)) {}

  /// Previews the tile's look; an owned one is worn as well.
  void TrySkin(ItemSkin& item);
  /// The tile's skin was paid for: owned and worn at once.
  void BuySkin(ItemSkin& item);
  void UseSkin(ItemSkin& item);
  void UpdateMoneyBox();
  void CloseOnClick();

  const std::vector<Ref<ItemSkin>>& Items() const { return _itemSkins; }
  const std::string& UsedSkin() const { return _usedSkin; }
  /// The scrolled content's height: the top, a row pitch for each added separator, the bottom.
  float ContentHeight() const;
  float RowPitch() const { return _deltaContentHeight; }
  size_t AddedBarCount() const { return _bars.size(); }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Open();
  void Close();
  void BuildTiles();
  void AddBar(int32_t row);
  ItemSkin* ItemOf(const SkinInfo& info) const;
  ItemSkin* CurrentItem() const;
  void Dress(const std::string& skin);
  void RestartEffect(const Ref<Object>& effect);
  void ShowHomeHand(bool shown);

  PopupSkinParts parts_;
  std::vector<SkinInfo> _skinInfos;
  std::vector<Ref<ItemSkin>> _itemSkins;
  std::vector<Ref<Object>> _bars;
  std::string _usedSkin;
  int32_t _curSkinIndex = 0;
  float _deltaContentHeight = 0.0f;
  bool tutorial_ = false;
  ConnectionSet connections_;
  Connection animComplete_;
};

/// The shop's popup under `parent`, hidden, with its component; register it as Skin.
Object& BuildPopupSkin(Object& parent);

}  // namespace kf
