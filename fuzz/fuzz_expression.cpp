// The calculated-field expression language on arbitrary text: compiling never
// crashes, an error always names a position inside the text (or just after
// it), and evaluating a compiled expression on a row gives a value whose text
// stays within the language's bound.
#include <cstdint>
#include <string>

#include "audit/FieldExpression.h"
#include "audit/UserViews.h"
#include "platform/DateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tolvane;
  if (size == 0) return 0;
  const bool multiDay = (data[0] & 1) != 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  static const AuditReportRow row = [] {
    AuditReportRow r;
    r.RealTime = EncodeDateTime(2026, 3, 8, 2, 59, 59);
    r.LogTime = EncodeDateTime(2026, 3, 8, 3, 0, 0);
    r.DateField = EncodeDate(2026, 3, 8);
    r.Length = 3025;
    r.Seq = 7;
    r.Ch = 8;
    r.HourField = 2;
    r.SetTexts("Window", "CART", std::string(255, 'd'), "A4 2 A5", "0");
    return r;
  }();
  FieldExpression e;
  ExprError error;
  if (!e.Compile(text, AuditExprFields(multiDay), error)) {
    if (error.Position < 1 || error.Position > static_cast<int>(text.size()) + 1 ||
        error.Message.empty()) {
      __builtin_trap();
    }
    return 0;
  }
  const ExprValue v = e.Evaluate([&](int i) { return AuditRowValue(row, i, multiDay); });
  if (v.Type == ExprType::Text && v.Text.size() > kExprMaxText) __builtin_trap();
  (void)ExprValueText(v, "mm-dd-yy hh:nn:ss");
  return 0;
}
