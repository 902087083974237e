/*
 * Loads a figure on first need, moves it on once a frame and turns its slots into draw commands.
 * Awake enters the figure in its world's stepper, which calls Advance: the animation state moves
 * on, writes its pose to the skeleton, and the world transforms follow. Draw only reads the
 * result, so it shows the last pose computed. The definition is kept up to date with colour and
 * time scale, because restarts and copies begin from it.
 */
#include "engine/skeleton/skeleton_animation.h"

#include <unordered_map>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace kf {

// Steps every figure of one world in a single frame system, in the order they woke. One step
// for all keeps figures made by a handler during the step (an effect spawned when an animation
// completes) from adding a frame system while the world walks its list of them.
class FigureStepper {
 public:
  // The map holds weak pointers, so a stepper lives only as long as some figure holds it, and
  // entries of vanished ones are dropped on the next call. The callback takes a raw pointer
  // because a shared one would keep the stepper alive for as long as its own callback exists.
  static std::shared_ptr<FigureStepper> For(World& world) {
    static std::unordered_map<const World*, std::weak_ptr<FigureStepper>> steppers;
    std::erase_if(steppers, [](const auto& entry) { return entry.second.expired(); });
    if (auto existing = steppers[&world].lock()) return existing;
    auto stepper = std::make_shared<FigureStepper>();
    stepper->token_ = world.AddFrameSystem([raw = stepper.get()](float dt, float unscaledDt) { raw->Step(dt, unscaledDt); });
    steppers[&world] = stepper;
    return stepper;
  }

  void Add(SkeletonAnimation& figure) { figures_.emplace_back(&figure); }

 private:
  void Step(float dt, float unscaledDt) {
    // Figures that wake during this step start on the next frame.
    const size_t count = figures_.size();
    // Indexing matters here: a figure that wakes inside Advance appends to figures_, which may
    // move its storage. Dead entries are removed only after the loop, so the indices stay true
    // during it.
    for (size_t i = 0; i < count; ++i)
      if (SkeletonAnimation* figure = figures_[i].Get(); figure && figure->IsActiveAndEnabled())
        figure->Advance(dt, unscaledDt);
    std::erase_if(figures_, [](const Ref<SkeletonAnimation>& figure) { return !figure; });
  }

  std::vector<Ref<SkeletonAnimation>> figures_;
  std::shared_ptr<void> token_;
};

SkeletonAnimation::SkeletonAnimation(SkeletonAnimationDef def) : def_(std::move(def)) {}

SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& other)
    : Cloneable(other), def_(other.def_), loadTried_(other.loadTried_), skeleton_(other.skeleton_) {
  // The copy gets no state of its own here, so what plays now is written into its definition, from
  // which EnsureLoaded later starts it.
  if (other.state_) {
    if (const std::shared_ptr<TrackEntry> playing = other.state_->GetCurrent(0)) {
      def_.animation = playing->Name();
      def_.loop = playing->Loop();
    }
    def_.timeScale = other.state_->timeScale;
  }
  if (other.skeleton_) def_.color = other.skeleton_->color;
}

SkeletonAnimation::~SkeletonAnimation() = default;

bool SkeletonAnimation::EnsureLoaded() {
  if (state_) return true;
  // A load that failed is not tried again. A copy of a loaded figure also has loadTried_ set but
  // holds a skeleton, so it goes on to build its state.
  if (loadTried_ && !skeleton_) return false;
  loadTried_ = true;
  std::shared_ptr<const SkeletonData> data = def_.data ? def_.data : SkeletonDataCache::Shared().Load(def_.figure);
  if (!data) return false;
  // A copied skeleton already has its colour and skin, which may differ from the definition's, so
  // only a fresh one takes them from there.
  const bool copied = skeleton_.has_value();
  if (!copied) skeleton_.emplace(data);
  state_ = std::make_unique<AnimationState>(std::move(data));
  state_->timeScale = def_.timeScale;
  if (!copied) {
    skeleton_->color = def_.color;
    if (!def_.skin.empty()) skeleton_->SetSkin(def_.skin);
  }
  StartFromDefinition();
  return true;
}

void SkeletonAnimation::StartFromDefinition() {
  if (!def_.animation.empty()) state_->SetAnimation(0, def_.animation, def_.loop);
  // Posing at once gives correct world transforms before the first frame step.
  ApplyNow();
}

bool SkeletonAnimation::IsValid() { return EnsureLoaded(); }

const std::string& SkeletonAnimation::FigureName() const { return def_.data ? def_.data->Name() : def_.figure; }

Skeleton* SkeletonAnimation::GetSkeleton() { return EnsureLoaded() ? &*skeleton_ : nullptr; }

AnimationState* SkeletonAnimation::State() { return EnsureLoaded() ? state_.get() : nullptr; }

const SkeletonData* SkeletonAnimation::Data() const { return skeleton_ ? &skeleton_->Data() : nullptr; }

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
  return EnsureLoaded() ? state_->SetAnimation(track, name, loop) : nullptr;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int track, std::string_view name, bool loop, float delay) {
  return EnsureLoaded() ? state_->AddAnimation(track, name, loop, delay) : nullptr;
}

// This does not load the figure, so the answer is false until something else has.
bool SkeletonAnimation::HasAnimation(std::string_view name) const {
  return skeleton_ && skeleton_->Data().FindAnimation(name) != nullptr;
}

float SkeletonAnimation::TimeScale() const { return state_ ? state_->timeScale : def_.timeScale; }

void SkeletonAnimation::SetTimeScale(float scale) {
  def_.timeScale = scale;
  if (state_) state_->timeScale = scale;
}

bool SkeletonAnimation::SetFigure(std::string figure) {
  // The load comes before any member changes, so a failure leaves the current figure whole.
  std::shared_ptr<const SkeletonData> data = SkeletonDataCache::Shared().Load(figure);
  if (!data) return false;
  def_.figure = std::move(figure);
  // EnsureLoaded prefers data over the name, so data left set would bring the old figure back.
  def_.data = nullptr;
  if (!state_) {
    skeleton_.reset();
    loadTried_ = false;
    return EnsureLoaded();
  }
  // State and skeleton must both hold the new data before StartFromDefinition applies one to the
  // other. Pointers to the old skeleton's bones and slots end here.
  state_->SetData(data);
  skeleton_.emplace(std::move(data));
  skeleton_->color = def_.color;
  if (!def_.skin.empty()) skeleton_->SetSkin(def_.skin);
  StartFromDefinition();
  return true;
}

void SkeletonAnimation::Initialize() {
  if (!EnsureLoaded()) return;
  state_->ClearTracks();
  *skeleton_ = Skeleton(skeleton_->DataPtr());
  // The new skeleton has scale (1, 1). Only the colour and skin are put back from the definition.
  skeleton_->color = def_.color;
  if (!def_.skin.empty()) skeleton_->SetSkin(def_.skin);
  StartFromDefinition();
}

void SkeletonAnimation::ApplyNow() {
  if (!state_) return;
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::Advance(float dt, float unscaledDt) {
  if (!EnsureLoaded()) return;
  state_->Update(def_.unscaledTime ? unscaledDt : dt);
  ApplyNow();
}

Color SkeletonAnimation::GetColor() const { return skeleton_ ? skeleton_->color : def_.color; }

void SkeletonAnimation::SetColor(Color color) {
  // Kept in the definition as well, so the colour survives Initialize and SetFigure.
  def_.color = color;
  if (skeleton_) skeleton_->color = color;
}

void SkeletonAnimation::Awake() {
  EnsureLoaded();
  RectTransform& rect = GetObject().Transform();
  // With anchors apart, a zero sizeDelta means the rectangle fills its anchor area, so only a
  // rectangle with joined anchors counts as having no size.
  if (skeleton_ && rect.sizeDelta == Vec2{} && rect.anchorMin == rect.anchorMax) {
    rect.pivot = {0.5f, 0.0f};
    rect.sizeDelta = skeleton_->Data().Size();
  }
  stepper_ = FigureStepper::For(GetWorld());
  stepper_->Add(*this);
}

void SkeletonAnimation::Draw(DrawList& list, const DrawState& state) const {
  if (!skeleton_) return;
  const Affine objectWorld = GetObject().Transform().WorldMatrix();
  const std::vector<SkeletonSlot>& slots = skeleton_->Slots();
  const std::vector<Bone>& bones = skeleton_->Bones();
  for (const int index : skeleton_->DrawOrder()) {
    const SkeletonSlot& slot = slots[size_t(index)];
    const Attachment* attachment = skeleton_->AttachmentOf(slot);
    if (!attachment) continue;
    Color tint = skeleton_->color * slot.color * attachment->color;
    // The object's own fading comes last: a combined alpha of 0.8 under a state alpha of 0.5 draws
    // at 0.4.
    tint.a *= state.alpha;
    if (tint.a <= 0.0f) continue;
    DrawCommand command;
    command.placement.transform = objectWorld * bones[size_t(slot.BoneIndex())].world *
                                  Affine::Compose(attachment->position, attachment->rotation, {1.0f, 1.0f});
    // The rectangle is centred on the attachment's position: a size of (40, 20) starts at (-20,
    // -10).
    command.placement.localRect = {attachment->size * -0.5f, attachment->size};
    command.placement.clip = state.clip;
    if (attachment->kind == Attachment::Kind::Rect) {
      command.kind = DrawCommand::Kind::Rect;
      command.rect.color = tint;
    } else {
      command.kind = DrawCommand::Kind::Picture;
      command.picture.picture = attachment->picture;
      command.picture.tint = tint;
    }
    list.Add(std::move(command));
  }
}

}  // namespace kf
