/*
 * Copies a beanstalk template into a level under its own name and gives access to the castle
 * template and roof it refers to. A copy is switched on and then placed by SetPosition;
 * RemapReferences passes its three references through the clone map.
 */
#include "tower/bean.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "tower/castle.h"

namespace kf {

Bean* Bean::OnBuild(Object& parentGame, const std::string& nameBean, Vec2 beanPos) const {
  Object* original = def_.objectBean.Get();
  if (!original) return nullptr;
  Object& copy = GetWorld().Instantiate(*original, parentGame);
  copy.SetName(nameBean);
  copy.SetActive(true);
  Bean* bean = copy.GetComponent<Bean>();
  if (bean) SetPosition(*bean, beanPos);
  return bean;
}

// A request for {100, 50} puts the stalk at {85, 100}, so pass the unscaled position.
void Bean::SetPosition(Bean& bean, Vec2 position) {
  bean.GetObject().Transform().anchoredPosition = {position.x * 0.85f, position.y * 2.0f};
}

void Bean::SetParentRoof(Object& parent) const {
  Object* roof = def_.roof.Get();
  if (!roof) return;
  roof->SetParent(parent, false);
  roof->SetAsFirstSibling();
}

Castle* Bean::castle() const { return def_.inside ? def_.inside->GetComponent<Castle>() : nullptr; }

void Bean::RemapReferences(const CloneMap& map) {
  def_.objectBean = map.Map(def_.objectBean);
  def_.inside = map.Map(def_.inside);
  def_.roof = map.Map(def_.roof);
}

}  // namespace kf
