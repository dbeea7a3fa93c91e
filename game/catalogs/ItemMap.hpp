#pragma once
// Records of a map catalog by id, iterated in row order.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace game {

template <class T>
class ItemMap {
 public:
  const T* Find(std::int32_t id) const {
    const auto found = _index.find(id);
    return found == _index.end() ? nullptr : _rows[found->second].get();
  }
  bool Contains(std::int32_t id) const { return _index.contains(id); }
  std::size_t Size() const { return _rows.size(); }
  bool Empty() const { return _rows.empty(); }

  // Row order: `for (const T& record : items.All())`.
  class Rows_ {
   public:
    using Inner = typename std::vector<std::unique_ptr<T>>::const_iterator;
    struct Iterator {
      Inner at;
      const T& operator*() const { return **at; }
      Iterator& operator++() {
        ++at;
        return *this;
      }
      bool operator==(const Iterator&) const = default;
    };
    explicit Rows_(const std::vector<std::unique_ptr<T>>& rows) : _rows(rows) {}
    Iterator begin() const { return {_rows.begin()}; }
    Iterator end() const { return {_rows.end()}; }

   private:
    const std::vector<std::unique_ptr<T>>& _rows;
  };
  Rows_ All() const { return Rows_(_rows); }

  // False (and nothing stored) when the id is taken.
  bool Insert(std::unique_ptr<T> record) {
    const std::int32_t id = record->Id;
    if (_index.contains(id)) return false;
    _index.emplace(id, _rows.size());
    _rows.push_back(std::move(record));
    return true;
  }

  // For the catalog's own Init pass.
  std::vector<std::unique_ptr<T>>& Rows() { return _rows; }

 private:
  std::vector<std::unique_ptr<T>> _rows;
  std::unordered_map<std::int32_t, std::size_t> _index;
};

}  // namespace game
