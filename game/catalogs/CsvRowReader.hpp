#pragma once
// Reads one CSV row into a record that declares its columns with Visit(Archive&).
// Cells convert as JSON strings would: integers and floats in invariant notation,
// booleans as true/false in any case, enumerations by member name (any case) or number,
// colours as HTML colour texts.
#include "engine/core/Archive.hpp"
#include "game/catalogs/CsvParser.hpp"

namespace game {

class CsvRowReader : public engine::Archive {
 public:
  explicit CsvRowReader(const CsvRow& row) : _row(row) {}
  using Archive::Field;

  bool IsLoading() const override { return true; }
  bool Has(std::string_view name) const override { return _row.Find(name) != nullptr; }
  void Field(std::string_view name, bool& v) override;
  void Field(std::string_view name, std::int64_t& v) override;
  void Field(std::string_view name, double& v) override;
  void Field(std::string_view name, float& v) override;
  void Field(std::string_view name, std::string& v) override;
  void Field(std::string_view name, engine::Color& v) override;
  void Field(std::string_view name, glm::vec2& v) override;
  void Field(std::string_view name, glm::vec3& v) override;
  void Field(std::string_view name, glm::vec4& v) override;
  void Field(std::string_view name, glm::quat& v) override;

 protected:
  void EnumField(std::string_view name, std::int64_t& value, std::span<const engine::EnumEntry> names) override;
  bool BeginRecord(std::string_view name) override;
  void EndRecord() override {}
  bool BeginList(std::string_view name, std::size_t& count) override;
  void BeginElement(std::size_t) override {}
  void EndElement() override {}
  void EndList() override {}

 private:
  // The cell for a value field; null when the column is absent (the field keeps its value)
  // or when the cell is empty (a failure).
  const std::string* ValueCell(std::string_view name);
  void Unsupported(std::string_view name);

  const CsvRow& _row;
};

// Number conversions shared with other readers of table cells.
bool ParseCellInteger(std::string_view text, std::int64_t& out);
bool ParseCellDouble(std::string_view text, double& out);

}  // namespace game
