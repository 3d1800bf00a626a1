// The templates of the parameters overview, the ADC input and the module
// test.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <span>
#include <string>

#include "resources/hardware_dialog_templates.h"
#include "resources/parameters_dialog_template.h"

namespace tarnivex {
namespace {

// The controls in their order (the order Tab walks), with their kinds and
// texts; where they sit is checked for every dialog in dialog_templates_test.
struct Expected {
  // Labels that no code addresses carry kNoId, so the id alone does not identify a row; its
  // position does.
  int id;
  ControlKind kind;
  std::string text;
};

// Compares the controls one by one with the expected rows, by position. The sizes are asserted
// first because the loop indexes both sequences; on a mismatch the assertion leaves this helper
// only, and the calling test goes on to its next dialog.
void expectControls(const DialogTemplate& d, std::span<const Expected> expected) {
  ASSERT_EQ(d.controls.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const ControlTemplate& c = d.controls[i];
    const Expected& e = expected[i];
    SCOPED_TRACE(d.name + " control " + std::to_string(i) + " " + e.text);
    EXPECT_EQ(c.id, e.id);
    EXPECT_EQ(c.kind, e.kind);
    EXPECT_EQ(c.text, e.text);
  }
}

TEST(HardwareDialogTemplates, AdcInputAndModuleTestAsDesigned) {
  using K = ControlKind;
  const DialogTemplate& adc = adcInputDialogTemplate();
  EXPECT_EQ(adc.name, "ADC_INPUT");
  EXPECT_EQ(adc.caption, "ADC");
  const Expected adcControls[] = {
      {kNoId, K::Text, "Select input"},
      {101, K::DropDownList, ""},
      {kIdOk, K::DefaultPushButton, "&OK"},
      {kIdCancel, K::PushButton, "&Cancel"},
  };
  expectControls(adc, adcControls);

  const DialogTemplate& test = moduleTestDialogTemplate();
  EXPECT_EQ(test.name, "DEVICE_TEST_0");
  EXPECT_EQ(test.caption, "Test of modules used");
  // Each module has a label followed by two texts that are empty in the template, such as 101 and
  // 102 for the ADC.
  const Expected testControls[] = {
      {kNoId, K::Text, "ADC module:"},
      {101, K::Text, ""},
      {102, K::Text, ""},
      {kNoId, K::Text, "DAC module:"},
      {103, K::Text, ""},
      {104, K::Text, ""},
      {kNoId, K::Text, "KIVO module:"},
      {105, K::Text, ""},
      {106, K::Text, ""},
      {kNoId, K::Text, "Timer module:"},
      {107, K::Text, ""},
      {108, K::Text, ""},
      {kNoId, K::BlackFrame, ""},
      {kIdOk, K::DefaultPushButton, "&OK"},
  };
  expectControls(test, testControls);
}

// Shared edges count as inside, as in a field that ends exactly at its group's border.
bool inside(const ControlTemplate& inner, const ControlTemplate& outer) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

TEST(HardwareDialogTemplates, EveryOverviewFieldSitsInItsGroupBesideItsLabel) {
  const DialogTemplate& d = parametersDialogTemplate();
  EXPECT_EQ(d.name, "PARAMETERS");
  EXPECT_EQ(d.caption, "Measurement parameters");
  struct Field {
    int id;
    const char* label;
    const char* group;
  };
  // The rows must stay in ascending id order, since the loop below expects each field to come
  // later among the controls than the one before.
  const Field fields[] = {
      {101, "Time min:", "Axes"},           {102, "Time max:", "Axes"},
      {103, "Current min:", "Axes"},        {104, "Current max:", "Axes"},
      {105, "Potential:", "Measurement"},   {106, "Damping [%]:", "Measurement"},
      {107, "Period [s]:", "Measurement"},  {108, "Electrodes:", "Options"},
      {109, "Off if pause:", "Options"},    {110, "Stop if max:", "Options"},
      {111, "ADC range:", "Hardware info"}, {112, "ADC input:", "Hardware info"},
      {113, "DAC range:", "Hardware info"}, {114, "KIVO range:", "Hardware info"},
  };
  // Finds the first control with this kind and text, or null. The kind is part of the search so
  // that a group box's caption is not taken for a label with the same words.
  const auto named = [&](ControlKind kind, const std::string& text) -> const ControlTemplate* {
    for (const ControlTemplate& c : d.controls) {
      if (c.kind == kind && c.text == text) {
        return &c;
      }
    }
    return nullptr;
  };
  // Holds the previous field's position among the controls, not its id. With a start of 0 and a
  // strict comparison, the first field cannot be the very first control.
  int previousId = 0;
  for (const Field& f : fields) {
    SCOPED_TRACE(f.label);
    const ControlTemplate* field = d.control(f.id);
    const ControlTemplate* label = named(ControlKind::Text, f.label);
    const ControlTemplate* group = named(ControlKind::GroupBox, f.group);
    // Everything below reads through these three pointers, so a missing control ends the test
    // here.
    ASSERT_TRUE(field && label && group);
    // Ids up to kLastEdit can be typed into; the ones after it only show a text.
    EXPECT_EQ(field->kind, f.id <= parameters::kLastEdit ? ControlKind::Edit : ControlKind::Text);
    EXPECT_TRUE(inside(*field, *group) && inside(*label, *group));
    // On the field's row, to its left, not overlapping it.
    EXPECT_LE(label->x + label->width, field->x);
    // Compares the vertical centres and allows up to 2 units between them: a label at y 20, 8
    // high, and a field at y 18, 12 high, both have their centre at 24.
    EXPECT_LT(std::abs((label->y + label->height / 2) - (field->y + field->height / 2)), 3);
    EXPECT_GE(field->width, f.id <= parameters::kLastEdit ? 30 : 80) << "room for the text";
    // The fields come in id order, so that Tab walks them in that order.
    const auto position = field - d.controls.data();
    EXPECT_GT(position, previousId);
    previousId = static_cast<int>(position);
  }
  const ControlTemplate* ok = d.control(kIdOk);
  const ControlTemplate* cancel = d.control(kIdCancel);
  ASSERT_TRUE(ok && cancel);
  EXPECT_EQ(ok->kind, ControlKind::DefaultPushButton);
  EXPECT_EQ(ok->text, "&OK");
  EXPECT_EQ(cancel->text, "&Cancel");
  // The far edges may equal the dialog's size, so a control flush with the border passes.
  for (const ControlTemplate& c : d.controls) {
    EXPECT_LE(c.x + c.width, d.width) << c.text;
    EXPECT_LE(c.y + c.height, d.height) << c.text;
  }
}

}  // namespace
}  // namespace tarnivex
