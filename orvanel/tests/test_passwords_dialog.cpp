// The dialog's password list: adding, removing, clearing, loading older
// plain files, saving protected values only, and handing the passwords to
// the database session.
#include "Orvnlcfg.h"

#include "cfg_test_support.h"

#include <vcl/DBTables.h>

#include "PasswordStore.h"

namespace {

using PasswordListTest = ConfigDialogTest;

// Collects the dialog's passwords in list order; an entry that cannot be read here comes back as
// an empty string, as the unreadable-entry test checks.
std::vector<std::string> Passwords(TForm_PrnTabCfg* d) {
  std::vector<std::string> p;
  for (int i = 0; i < d->PasswordCount(); ++i) p.push_back(d->Password(i));
  return p;
}

// Calls the add handler directly, as a click would, after putting the text in the entry; the entry
// is not cleared by this helper.
void Add(TForm_PrnTabCfg* d, const std::string& pw) {
  d->EditNewPW->SetText(pw);
  d->ButtonAddPWClick(d->ButtonAddPW);
}

// An empty text adds nothing, and a text equal to a listed one apart from case is refused, so
// "Secret" keeps its first spelling while "SECRET" and "secret" are dropped.
TEST_F(PasswordListTest, AddTakesNewTextsOnlyComparedWithoutCase) {
  Create();
  EXPECT_FALSE(dialog_->ButtonRemovePW->Enabled());
  EXPECT_FALSE(dialog_->ButtonClearPW->Enabled());
  EXPECT_TRUE(dialog_->ButtonAddPW->Enabled());
  Add(dialog_, "");
  EXPECT_EQ(dialog_->PasswordCount(), 0);
  Add(dialog_, "Secret");
  Add(dialog_, "other");
  Add(dialog_, "SECRET");
  Add(dialog_, "secret");
  EXPECT_EQ(Passwords(dialog_), (std::vector<std::string>{"Secret", "other"}));
  // The entry keeps its text; the list shows masks only.
  EXPECT_EQ(dialog_->EditNewPW->Text(), "secret");
  // Each mask has one star per character: "Secret" has 6 characters and gives six stars, "other"
  // has 5 and gives five.
  ASSERT_EQ(dialog_->ListBoxPW->Items()->Count(), 2);
  EXPECT_EQ(dialog_->ListBoxPW->Items()->Strings(0), "******");
  EXPECT_EQ(dialog_->ListBoxPW->Items()->Strings(1), "*****");
  EXPECT_TRUE(dialog_->ButtonRemovePW->Enabled());
  EXPECT_TRUE(dialog_->ButtonClearPW->Enabled());
}

TEST_F(PasswordListTest, RemoveTakesTheSelectedEntryAndSelectsTheFirst) {
  Create();
  for (const char* pw : {"one", "two", "three", "four"}) Add(dialog_, pw);
  // With no item selected, remove leaves all four entries in place.
  dialog_->ButtonRemovePWClick(dialog_->ButtonRemovePW);   // nothing selected yet
  EXPECT_EQ(dialog_->PasswordCount(), 4);
  // Index 2 is "three", so only that entry goes.
  dialog_->ListBoxPW->SetItemIndex(2);
  dialog_->ButtonRemovePWClick(dialog_->ButtonRemovePW);
  EXPECT_EQ(Passwords(dialog_), (std::vector<std::string>{"one", "two", "four"}));
  EXPECT_EQ(dialog_->ListBoxPW->ItemIndex(), 0);
  dialog_->ButtonClearPWClick(dialog_->ButtonClearPW);
  EXPECT_EQ(dialog_->PasswordCount(), 0);
  EXPECT_EQ(dialog_->ListBoxPW->Items()->Count(), 0);
  EXPECT_FALSE(dialog_->ButtonRemovePW->Enabled());
  EXPECT_FALSE(dialog_->ButtonClearPW->Enabled());
}

// Saving numbers the keys Password_0 to Password_2 in list order, and the raw file text is
// searched for each plain password.
TEST_F(PasswordListTest, TheFileHoldsNoPasswordAndTheNextStartHasThemAll) {
  Create();
  for (const char* pw : {"Geheim", "rparadox", "topsecret"}) Add(dialog_, pw);
  Save();
  const std::string raw = Raw();
  for (const char* pw : {"Geheim", "rparadox", "topsecret"}) EXPECT_EQ(raw.find(pw), std::string::npos) << pw;
  EXPECT_EQ(Keys("Passwords"), (std::vector<std::string>{"Password_0", "Password_1", "Password_2"}));
  for (const char* key : {"Password_0", "Password_1", "Password_2"}) EXPECT_TRUE(IsProtectedPassword(Get("Passwords", key)));
  // After the restart the list is read back from the file in the same order, the first entry is
  // selected and the entry box is empty.
  Restart();
  EXPECT_EQ(Passwords(dialog_), (std::vector<std::string>{"Geheim", "rparadox", "topsecret"}));
  EXPECT_EQ(dialog_->ListBoxPW->ItemIndex(), 0);
  EXPECT_EQ(dialog_->EditNewPW->Text(), "");
}

// An empty value is skipped, a key of any name is read, and a value is kept whole even with '=' in
// it; saving then renumbers to Password_0 and Password_1, so OtherName is gone.
TEST_F(PasswordListTest, PlainValuesOfAnOlderFileAreReadAndRewrittenProtected) {
  Put("Passwords", "Password_0", "plainone");
  Put("Passwords", "Password_1", "");
  Put("Passwords", "OtherName", "plaintwo=with=signs");
  Create();
  EXPECT_EQ(Passwords(dialog_), (std::vector<std::string>{"plainone", "plaintwo=with=signs"}));
  Save();
  const std::string raw = Raw();
  EXPECT_EQ(raw.find("plainone"), std::string::npos);
  EXPECT_EQ(raw.find("plaintwo"), std::string::npos);
  EXPECT_EQ(Keys("Passwords"), (std::vector<std::string>{"Password_0", "Password_1"}));
  Restart();
  EXPECT_EQ(Passwords(dialog_), (std::vector<std::string>{"plainone", "plaintwo=with=signs"}));
}

// A value protected by another user or on another machine (here one whose
// blob no longer turns back) is listed as such, never handed to the
// session, and stays in the file as it stands through every save until it
// is removed from the list.
TEST_F(PasswordListTest, AnEntryThatCannotBeReadHereIsShownAndKeptUntilRemoved) {
  // Cutting four characters leaves a value still marked as protected that no longer turns back, as
  // in the password store tests.
  std::string foreign = ProtectPassword("theirs");
  foreign.resize(foreign.size() - 4);
  // Marker plus plain text is not a protected value, so it reads as itself and must be stored
  // protected on save.
  const std::string plainWithMarker = std::string(PasswordProtectedMarker) + "plain";
  Put("Passwords", "Password_0", ProtectPassword("rparadox"));
  Put("Passwords", "Password_1", foreign);
  Put("Passwords", "Password_2", plainWithMarker);
  // Empties the session so that the table opening afterwards proves Password_0 was handed over at
  // creation.
  Session->RemoveAllPasswords();
  Create();
  EXPECT_TRUE(EncryptedTableOpens());
  auto expectList = [&](const std::vector<std::string>& shown) {
    ASSERT_EQ(dialog_->PasswordCount(), static_cast<int>(shown.size()));
    // Reads the texts through the window messages, so the check covers what the list window itself
    // holds, not only the item strings.
    HWND list = dialog_->ListBoxPW->Handle();
    ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), static_cast<LRESULT>(shown.size()));
    for (size_t i = 0; i < shown.size(); ++i) {
      std::string text(static_cast<size_t>(SendMessageA(list, LB_GETTEXTLEN, i, 0)), '\0');
      SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
      EXPECT_EQ(text, shown[i]) << i;
      const bool unreadable = shown[i] == UnreadablePasswordText;
      EXPECT_EQ(dialog_->PasswordReadable(static_cast<int>(i)), !unreadable) << i;
      if (unreadable) {
        EXPECT_EQ(dialog_->Password(static_cast<int>(i)), "") << i;
      }
    }
  };
  // Eight stars for "rparadox", and as many as the marker-plus-plain text has characters.
  const std::string masked0(8, '*'), masked2(plainWithMarker.size(), '*');
  expectList({masked0, UnreadablePasswordText, masked2});
  // An ASSERT inside the lambda only leaves the lambda, so the test stops here on a fatal failure.
  if (HasFatalFailure()) return;
  EXPECT_EQ(dialog_->Password(0), "rparadox");
  EXPECT_EQ(dialog_->Password(2), plainWithMarker);

  Save();
  // The unreadable value is written back unchanged, since it cannot be protected anew.
  EXPECT_EQ(Get("Passwords", "Password_1"), foreign);
  EXPECT_TRUE(IsProtectedPassword(Get("Passwords", "Password_2")));
  Restart();
  expectList({masked0, UnreadablePasswordText, masked2});
  EXPECT_EQ(dialog_->Password(2), plainWithMarker);
  Add(dialog_, "another");
  Save();
  // The added entry is appended as Password_3 while the unreadable one keeps slot 1.
  EXPECT_EQ(Keys("Passwords"), (std::vector<std::string>{"Password_0", "Password_1", "Password_2", "Password_3"}));
  EXPECT_EQ(Get("Passwords", "Password_1"), foreign);

  Restart();
  // Index 1 is the unreadable entry; removing it is the only way its value leaves the file.
  dialog_->ListBoxPW->SetItemIndex(1);
  dialog_->ButtonRemovePWClick(dialog_->ButtonRemovePW);
  Save();
  EXPECT_EQ(Raw().find(foreign), std::string::npos);
  Restart();
  EXPECT_EQ(Passwords(dialog_), (std::vector<std::string>{"rparadox", plainWithMarker, "another"}));
  // Leaves the session without passwords for the tests that follow.
  Session->RemoveAllPasswords();
}

TEST_F(PasswordListTest, LoadPasswordsDropsUnsavedChanges) {
  Put("Passwords", "Password_0", ProtectPassword("stored"));
  Create();
  Add(dialog_, "unsaved");
  // Reloading from the file drops "unsaved" and shows the first notebook page.
  dialog_->LoadPasswords();
  EXPECT_EQ(Passwords(dialog_), (std::vector<std::string>{"stored"}));
  EXPECT_EQ(dialog_->TabbedNotebook1->PageIndex(), 0);
}

TEST_F(PasswordListTest, AnEmptyListErasesTheSection) {
  Put("Passwords", "Password_0", ProtectPassword("old"));
  Create();
  dialog_->ButtonClearPWClick(dialog_->ButtonClearPW);
  Save();
  // With the list cleared, saving leaves no keys in the section, and a read of Password_0 gives
  // "<absent>".
  EXPECT_TRUE(Keys("Passwords").empty());
  EXPECT_EQ(Get("Passwords", "Password_0"), "<absent>");
}

TEST_F(PasswordListTest, TheWindowsShowMasksOnly) {
  Create();
  Add(dialog_, "visible?");
  dialog_->Show();
  // Page 2 is shown and messages are pumped so the windows exist before they are queried.
  dialog_->TabbedNotebook1->SetPageIndex(2);
  vcltest::Pump(50);
  // The edit window masks what is typed; the list window holds masks only.
  EXPECT_NE(SendMessageA(dialog_->EditNewPW->Handle(), EM_GETPASSWORDCHAR, 0, 0), 0);
  HWND list = dialog_->ListBoxPW->Handle();
  ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 1);
  char text[64] = {};
  SendMessageA(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
  // "visible?" has 8 characters, so eight stars.
  EXPECT_STREQ(text, "********");
  dialog_->TabbedNotebook1->SetPageIndex(0);
  dialog_->Hide();
}

// The encrypted fixture table opens only once its password is in the session.
TEST_F(PasswordListTest, StoredPasswordsReachTheSessionAtCreation) {
  // Without any password the table must fail to open, otherwise the later checks prove nothing.
  Session->RemoveAllPasswords();
  ASSERT_FALSE(EncryptedTableOpens());
  Put("Passwords", "Password_0", ProtectPassword("rparadox"));
  Create();
  EXPECT_TRUE(EncryptedTableOpens());
  // Removing it from the list and saving does not take it out of the session.
  dialog_->ListBoxPW->SetItemIndex(0);
  // Removing the entry and saving leave the session as it was, so the table still opens.
  dialog_->ButtonRemovePWClick(dialog_->ButtonRemovePW);
  Save();
  EXPECT_TRUE(EncryptedTableOpens());
  Session->RemoveAllPasswords();
}

}  // namespace
