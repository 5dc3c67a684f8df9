// The platform bridge over JNI: each call becomes a call of the static method of the same name
// of the app's Java class "com/quillora/wrapper/CreativeWrapper".
#pragma once

#include "core/PlatformBridge.h"

class JniBridge final : public PlatformBridge {
public:
  // Each call also goes into `record` as the runner's trace has it, when one is given.
  explicit JniBridge(engine::Trace* record = nullptr) : record_(record) {}

  static constexpr const char* kClassName = "com/quillora/wrapper/CreativeWrapper";
  static constexpr const char* kNoArgument = "()V";
  static constexpr const char* kTextArgument = "(Ljava/lang/String;)V";

  // Calls "<method>()V". A missing class or method is a no-op.
  void call(const char* method) override;
  // Calls "<method>(Ljava/lang/String;)V" with the text as a Java string.
  void call(const char* method, const std::string& argument) override;

private:
  RecordingBridge record_;
};
