/*
 * Tests component ownership, naming, notification, state flags and class information. TWatcher is
 * a component that appends "<name> remove|insert <other>" and "destroy <name>" to a vector given
 * through SetLog. Tests compare that vector to check the order in which owners free, notify and
 * move components. Children are made with new and passed an owner, which frees them. Message turns
 * a thrown Exception into its text so error messages can be compared.
 */
#include <vcl/Classes.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs f and returns the Message() of any Exception it throws, or "no exception" if it returns
// normally. Other exception types pass through.
std::string Message(const std::function<void()>& f) {
  try {
    f();
  } catch (const Exception& e) {
    return e.Message();
  }
  return "no exception";
}

// Records the notifications it receives and its own destruction.
class TWatcher : public TComponent {
 public:
  explicit TWatcher(TComponent* AOwner) : TComponent(AOwner) {}
  // Logs only when a log is set. Tests call SetLog(nullptr) before deleting a watcher they don't
  // want recorded, and the vector must outlive every watcher that points at it.
  ~TWatcher() override {
    if (log_) log_->push_back("destroy " + Name());
  }
  // The class information is built once as a function-local static, with TComponent as parent.
  // ClassType returns it, so ClassName and InheritsFrom see TWatcher.
  static TClass StaticClass() {
    static TClass info = TClassBuilder<TWatcher, TComponent>("TWatcher").Build();
    return info;
  }
  TClass ClassType() const override { return StaticClass(); }
  // A null AComponent is not logged; the base call still runs, so TComponent's own handling of the
  // notification is kept.
  void Notification(TComponent* AComponent, TOperation Operation) override {
    if (log_ && AComponent)
      log_->push_back(Name() + (Operation == opRemove ? " remove " : " insert ") + AComponent->Name());
    TComponent::Notification(AComponent, Operation);
  }
  void SetLog(std::vector<std::string>* Log) { log_ = Log; }

 private:
  std::vector<std::string>* log_ = nullptr;
};

// The owner has no log, so only the children's destruction appears; the expected order C, B, A
// shows that owned components are freed from last to first.
TEST(Component, OwnedComponentsAreFreedWithTheOwnerLastFirst) {
  std::vector<std::string> log;
  auto* owner = new TWatcher(nullptr);
  owner->SetName("Owner");
  for (const char* name : {"A", "B", "C"}) {
    auto* c = new TWatcher(owner);
    c->SetName(name);
    c->SetLog(&log);
  }
  ASSERT_EQ(owner->ComponentCount(), 3);
  EXPECT_EQ(owner->Components(1)->Name(), "B");
  EXPECT_EQ(owner->Components(2)->Owner(), owner);
  log.clear();
  delete owner;
  EXPECT_EQ(log, (std::vector<std::string>{"destroy C", "destroy B", "destroy A"}));
}

// Matching ignores letter case, and an empty name finds nothing even though an unnamed component
// is owned.
TEST(Component, FindComponentIgnoresCaseAndEmptyNames) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  a->SetName("Button1");
  new TComponent(&owner);  // unnamed
  EXPECT_EQ(owner.FindComponent("BUTTON1"), a);
  EXPECT_EQ(owner.FindComponent("button1"), a);
  EXPECT_EQ(owner.FindComponent(""), nullptr);
  EXPECT_EQ(owner.FindComponent("Button2"), nullptr);
}

// B has no log, so only the owner's and A's entries appear, the owner's first.
TEST(Component, RemovalIsNotifiedToTheOwnerAndItsComponents) {
  std::vector<std::string> log;
  TWatcher owner(nullptr);
  owner.SetName("Owner");
  owner.SetLog(&log);
  auto* a = new TWatcher(&owner);
  a->SetName("A");
  a->SetLog(&log);
  auto* b = new TWatcher(&owner);
  b->SetName("B");
  log.clear();
  delete b;
  // The owner hears of it, and passes it on to what it still owns.
  EXPECT_EQ(log, (std::vector<std::string>{"Owner remove B", "A remove B"}));
  EXPECT_EQ(owner.ComponentCount(), 1);
  EXPECT_EQ(owner.FindComponent("B"), nullptr);
}

// Menu and User have different owners; FreeNotification links them so that Menu's deletion still
// reaches User.
TEST(Component, FreeNotificationReachesAComponentOfAnotherOwner) {
  std::vector<std::string> log;
  TWatcher form1(nullptr), form2(nullptr);
  auto* menu = new TWatcher(&form1);
  menu->SetName("Menu");
  auto* user = new TWatcher(&form2);
  user->SetName("User");
  user->SetLog(&log);
  menu->FreeNotification(user);
  delete menu;
  EXPECT_EQ(log, (std::vector<std::string>{"User remove Menu"}));
  log.clear();
  // Only the destruction is logged: User sends no notification to the already freed Menu.
  delete user;  // the link is gone both ways: nothing dangles
  EXPECT_EQ(log, (std::vector<std::string>{"destroy User"}));
}

TEST(Component, NamesMustBeIdentifiersAndUniqueInTheOwner) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  a->SetName("Edit1");
  auto* b = new TComponent(&owner);
  try {
    // The duplicate check ignores case, and the error message quotes the name that was refused.
    b->SetName("EDIT1");
    FAIL() << "duplicate accepted";
  } catch (const EComponentError& e) {
    EXPECT_STREQ(e.what(), "A component named EDIT1 already exists");
  }
  // A name may not start with a digit or contain a space.
  EXPECT_THROW(b->SetName("1abc"), EComponentError);
  EXPECT_THROW(b->SetName("a b"), EComponentError);
  b->SetName("Edit2");
  // Only other components count as duplicates, so a component may rename itself in different
  // letter case.
  a->SetName("EDIT1");  // renaming itself in other letter case is fine
  EXPECT_EQ(a->Name(), "EDIT1");
}

TEST(Component, StateFlagsDesigningPropagatesAndDestroyingIsSetBeforeChildrenGo) {
  TComponent owner(nullptr);
  owner.SetDesigning(true);
  auto* child = new TComponent(&owner);  // inherits csDesigning on insertion
  EXPECT_TRUE(child->ComponentState().Contains(csDesigning));
  owner.SetDesigning(false);
  EXPECT_FALSE(child->ComponentState().Contains(csDesigning));

  // The destructor records whether Owner() is already null, that is, whether the owner detached
  // the probe before deleting it.
  struct TProbe : TComponent {
    using TComponent::TComponent;
    bool* owner_destroying = nullptr;
    ~TProbe() override { *owner_destroying = Owner() == nullptr; }
  };
  bool seen = false;
  auto* holder = new TComponent(nullptr);
  auto* probe = new TProbe(holder);
  probe->owner_destroying = &seen;
  // Destroying() marks the holder and the components it owns with csDestroying before any of them
  // is deleted.
  holder->Destroying();
  EXPECT_TRUE(holder->ComponentState().Contains(csDestroying));
  EXPECT_TRUE(probe->ComponentState().Contains(csDestroying));
  delete holder;
  EXPECT_TRUE(seen);
}

TEST(Component, InsertAndRemoveMoveComponentsBetweenOwners) {
  std::vector<std::string> log;
  TWatcher first(nullptr), second(nullptr);
  first.SetName("First");
  second.SetName("Second");
  first.SetLog(&log);
  second.SetLog(&log);
  auto* c = new TWatcher(&first);
  c->SetName("C");
  log.clear();
  // Moving C is logged as a removal from First, then an insertion into Second, in that order.
  second.InsertComponent(c);  // leaves its old owner first
  EXPECT_EQ(log, (std::vector<std::string>{"First remove C", "Second insert C"}));
  EXPECT_EQ(c->Owner(), &second);
  EXPECT_EQ(first.ComponentCount(), 0);
  EXPECT_EQ(second.FindComponent("c"), c);
  auto* d = new TComponent(&second);
  d->SetName("D");
  // D is appended at index 1; moving it to 0 shifts C to 1.
  EXPECT_EQ(d->ComponentIndex(), 1);
  d->SetComponentIndex(0);
  EXPECT_EQ(second.Components(0), d);
  EXPECT_EQ(c->ComponentIndex(), 1);
  // A name that the new owner already has is refused.
  auto* other = new TComponent(&first);
  other->SetName("D");
  // Second already owns a "D", so the insert is refused and the component stays with First.
  EXPECT_THROW(second.InsertComponent(other), EComponentError);
  EXPECT_EQ(other->Owner(), &first);
  // After removal C has no owner, so the test deletes it itself, clearing the log first so its
  // destruction is not recorded.
  second.RemoveComponent(c);
  EXPECT_EQ(c->Owner(), nullptr);
  EXPECT_EQ(second.ComponentCount(), 1);
  c->SetLog(nullptr);
  delete c;
  // Only D is left, so index 3 is out of range; the message carries the index.
  EXPECT_EQ(Message([&] { second.Components(3); }), "List index out of bounds (3)");
}

TEST(Component, ClassNamesAndInheritance) {
  TWatcher w(nullptr);
  EXPECT_EQ(w.ClassName(), "TWatcher");
  EXPECT_EQ(w.ClassParent(), TComponent::StaticClass());
  EXPECT_TRUE(w.InheritsFrom(TPersistent::StaticClass()));
  // A base class never inherits from a class derived from it.
  EXPECT_FALSE(TComponent(nullptr).InheritsFrom(TWatcher::StaticClass()));
  EXPECT_EQ(EConvertError("x").ClassName(), "EConvertError");
  // Exception classes carry the same class information as components.
  EXPECT_TRUE(EReadError("x").InheritsFrom(EStreamError::StaticClass()));
}

}  // namespace
