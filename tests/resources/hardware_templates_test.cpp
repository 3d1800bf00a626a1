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

struct Expected {
  int id;
  ControlKind kind;
  std::string text;
  int x, y, width, height;
};

void expectControls(const DialogTemplate& d, std::span<const Expected> expected) {
  ASSERT_EQ(d.controls.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const ControlTemplate& c = d.controls[i];
    const Expected& e = expected[i];
    SCOPED_TRACE(d.name + " control " + std::to_string(i) + " " + e.text);
    EXPECT_EQ(c.id, e.id);
    EXPECT_EQ(c.kind, e.kind);
    EXPECT_EQ(c.text, e.text);
    EXPECT_EQ((std::array{c.x, c.y, c.width, c.height}), (std::array{e.x, e.y, e.width, e.height}));
  }
}

TEST(HardwareDialogTemplates, AdcInputAndModuleTestAsDesigned) {
  using K = ControlKind;
  const DialogTemplate& adc = adcInputDialogTemplate();
  EXPECT_EQ(adc.name, "ADC_INPUT");
  EXPECT_EQ(adc.caption, "ADC");
  EXPECT_EQ((std::array{adc.x, adc.y, adc.width, adc.height}), (std::array{23, 18, 102, 54}));
  const Expected adcControls[] = {
      {kNoId, K::Text, "Select input", 10, 6, 40, 8},
      {101, K::DropDownList, "", 5, 17, 49, 40},
      {kIdOk, K::DefaultPushButton, "&OK", 63, 16, 34, 14},
      {kIdCancel, K::PushButton, "&Cancel", 63, 33, 34, 14},
  };
  expectControls(adc, adcControls);

  const DialogTemplate& test = moduleTestDialogTemplate();
  EXPECT_EQ(test.name, "DEVICE_TEST_0");
  EXPECT_EQ(test.caption, "Test of modules used");
  EXPECT_EQ((std::array{test.x, test.y, test.width, test.height}), (std::array{18, 18, 142, 77}));
  const Expected testControls[] = {
      {kNoId, K::Text, "ADC module:", 9, 12, 43, 8},
      {101, K::Text, "", 59, 12, 37, 8},
      {102, K::Text, "", 100, 12, 34, 8},
      {kNoId, K::Text, "DAC module:", 9, 21, 42, 8},
      {103, K::Text, "", 59, 21, 37, 8},
      {104, K::Text, "", 100, 21, 34, 8},
      {kNoId, K::Text, "KIVO module:", 9, 30, 47, 8},
      {105, K::Text, "", 59, 30, 37, 8},
      {106, K::Text, "", 100, 30, 34, 8},
      {kNoId, K::Text, "Timer module:", 9, 39, 47, 8},
      {107, K::Text, "", 59, 39, 37, 8},
      {108, K::Text, "", 100, 39, 34, 8},
      {kNoId, K::BlackFrame, "", 5, 8, 132, 43},
      {kIdOk, K::DefaultPushButton, "&OK", 83, 57, 54, 14},
  };
  expectControls(test, testControls);
}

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
  const Field fields[] = {
      {101, "Time min:", "Axes"},           {102, "Time max:", "Axes"},
      {103, "Current min:", "Axes"},        {104, "Current max:", "Axes"},
      {105, "Potential:", "Measurement"},   {106, "Damping [%]:", "Measurement"},
      {107, "Period [s]:", "Measurement"},  {108, "Electrodes:", "Options"},
      {109, "Off if pause:", "Options"},    {110, "Stop if max:", "Options"},
      {111, "ADC range:", "Hardware info"}, {112, "ADC input:", "Hardware info"},
      {113, "DAC range:", "Hardware info"}, {114, "KIVO range:", "Hardware info"},
  };
  const auto named = [&](ControlKind kind, const std::string& text) -> const ControlTemplate* {
    for (const ControlTemplate& c : d.controls) {
      if (c.kind == kind && c.text == text) {
        return &c;
      }
    }
    return nullptr;
  };
  int previousId = 0;
  for (const Field& f : fields) {
    SCOPED_TRACE(f.label);
    const ControlTemplate* field = d.control(f.id);
    const ControlTemplate* label = named(ControlKind::Text, f.label);
    const ControlTemplate* group = named(ControlKind::GroupBox, f.group);
    ASSERT_TRUE(field && label && group);
    EXPECT_EQ(field->kind, f.id <= parameters::kLastEdit ? ControlKind::Edit : ControlKind::Text);
    EXPECT_TRUE(inside(*field, *group) && inside(*label, *group));
    // On the field's row, to its left, not overlapping it.
    EXPECT_LE(label->x + label->width, field->x);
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
  for (const ControlTemplate& c : d.controls) {
    EXPECT_LE(c.x + c.width, d.width) << c.text;
    EXPECT_LE(c.y + c.height, d.height) << c.text;
  }
}

}  // namespace
}  // namespace tarnivex
