#include <gtest/gtest.h>

#include "WBNoteBk.h"

TEST(NotebookSmoke, NewNotebook) {
  TwbNotebook nb(nullptr);
  EXPECT_EQ(nb.PageCount(), 1);
}
