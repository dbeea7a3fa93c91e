/*
 * Passes each call on to a preferences handler over its own store in memory, so code under test
 * gets real storage while the test sees the traffic. Reads are only counted, while writes are
 * listed by key in call order. Looking into Store() directly touches neither tally.
 */
#pragma once
// A real preference-store handler that also counts what it is asked to do.
#include <string>
#include <vector>

#include "engine/storage/PreferenceStore.hpp"
#include "game/data/PreferencesDataHandler.hpp"

namespace test_data {

class RecordingHandler : public game::IPersistentDataHandler {
 public:
  RecordingHandler() : _inner(_store) { _store.OpenInMemory(); }

  engine::PreferenceStore& Store() { return _store; }
  int Reads() const { return _reads; }
  const std::vector<std::string>& Writes() const { return _writes; }

  // The comma operator counts first and then returns the inner handler's result.
  std::string GetString(const std::string& key) override { return ++_reads, _inner.GetString(key); }
  float GetFloat(const std::string& key) override { return ++_reads, _inner.GetFloat(key); }
  std::int32_t GetInt(const std::string& key) override { return ++_reads, _inner.GetInt(key); }
  bool GetBool(const std::string& key) override { return ++_reads, _inner.GetBool(key); }
  // Asking whether a key exists counts as a read too.
  bool HasKey(const std::string& key) override { return ++_reads, _inner.HasKey(key); }
  // The key is noted before the value is passed on, and a key written twice is listed twice.
  void SetString(const std::string& key, const std::string& text) override {
    _writes.push_back(key);
    _inner.SetString(key, text);
  }
  void SetFloat(const std::string& key, float value) override {
    _writes.push_back(key);
    _inner.SetFloat(key, value);
  }
  void SetInt(const std::string& key, std::int32_t value) override {
    _writes.push_back(key);
    _inner.SetInt(key, value);
  }
  void SetBool(const std::string& key, bool value) override {
    _writes.push_back(key);
    _inner.SetBool(key, value);
  }

 private:
  // Must stay above _inner: members are built in the order of their declaration, and _inner is
  // constructed from the store.
  engine::PreferenceStore _store;
  game::PreferencesDataHandler _inner;
  int _reads = 0;
  std::vector<std::string> _writes;
};

}  // namespace test_data
