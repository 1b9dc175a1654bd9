// The field form under the dialog models: what the dialog field functions read from it, and
// which failure it keeps.
#include <gtest/gtest.h>

#include "dialogs/FieldForm.h"
#include "support/DialogFields.h"

namespace {

TEST(FieldForm, ComboBoxTextIsTheChosenItem) {
    CFieldForm form;
    form.AddComboBox(1, {"なし", "点"}, 1);
    EXPECT_EQ(form.GetControlText(1), "点");
    form.Choose(1, 2);  // outside the items: none
    EXPECT_EQ(form.Choice(1), -1);
    EXPECT_EQ(form.GetControlText(1), "");
    SetFieldText(form, 1, "なし");
    EXPECT_EQ(form.Choice(1), 0);
    SetFieldText(form, 1, "線");
    EXPECT_EQ(form.Choice(1), -1);
}

TEST(FieldForm, KeepsTheFirstFailureUntilCleared) {
    CFieldForm form;
    form.AddEdit(1, "x");
    form.AddEdit(2, "y");
    EXPECT_FALSE(form.HasFailure());
    double value = 0.0;
    EXPECT_FALSE(ReadFieldDoubleInRange(form, 1, 0.0, 1.0, "first", value));
    EXPECT_FALSE(ReadFieldDoubleInRange(form, 2, 0.0, 1.0, "second", value));
    EXPECT_TRUE(form.HasFailure());
    EXPECT_EQ(form.FailureMessage(), "first");
    EXPECT_EQ(form.FailureFocus(), 1);
    form.ClearFailure();
    EXPECT_FALSE(form.HasFailure());
    EXPECT_EQ(form.FailureFocus(), 0);
    EXPECT_FALSE(ReadFieldDoubleInRange(form, 2, 0.0, 1.0, "second", value));
    EXPECT_EQ(form.FailureMessage(), "second");
    EXPECT_EQ(form.FailureFocus(), 2);
}

}  // namespace
