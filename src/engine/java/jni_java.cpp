#include "engine/java/jni_java.h"

#include <dlfcn.h>
#include <fmt/format.h>
#include <jni.h>
#include <utf8.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/application/application.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// Texts cross in UTF-16: JNI's own "UTF" functions use a private encoding that garbles emoji.

jstring ToJava(JNIEnv& env, const Text& text) {
  if (!text) return nullptr;
  const std::u16string units = utf8::utf8to16(utf8::replace_invalid(*text));
  return env.NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

Text FromJava(JNIEnv& env, jstring string) {
  if (!string) return std::nullopt;
  std::u16string units(static_cast<std::size_t>(env.GetStringLength(string)), u'\0');
  env.GetStringRegion(string, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));

  // A Java string may hold half a surrogate pair, which UTF-8 cannot.
  const auto isHigh = [](char16_t unit) { return (unit & 0xFC00) == 0xD800; };
  const auto isLow = [](char16_t unit) { return (unit & 0xFC00) == 0xDC00; };
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (isHigh(units[i]) && isLow(units[i + 1])) {
      ++i;
    } else if (isHigh(units[i]) || isLow(units[i])) {
      units[i] = u'\uFFFD';
    }
  }
  return utf8::utf16to8(units);
}

/// The JNI environment is the main thread's, and only valid there.
void ExpectMainThread(std::string_view subject) {
  if (!MainThread::IsCurrent()) throw std::logic_error(fmt::format("{}: Java is for the main thread only", subject));
}

/// One visit to Java. It frees the local references made during it.
class Visit {
 public:
  Visit(JNIEnv& env, std::string subject) : _env(env), _subject(std::move(subject)) {
    ExpectMainThread(_subject);
    if (_env.PushLocalFrame(16) != JNI_OK) {
      _env.ExceptionClear();
      throw JavaError(_subject + ": no room for local references");
    }
  }
  Visit(const Visit&) = delete;
  Visit& operator=(const Visit&) = delete;
  ~Visit() { _env.PopLocalFrame(nullptr); }

  /// Turns a pending Java exception into a JavaError.
  void Check() const {
    const jthrowable thrown = _env.ExceptionOccurred();
    if (!thrown) return;
    _env.ExceptionClear();
    const jmethodID toString = _env.GetMethodID(_env.GetObjectClass(thrown), "toString", "()Ljava/lang/String;");
    const auto description = static_cast<jstring>(_env.CallObjectMethod(thrown, toString));
    _env.ExceptionClear();
    throw JavaError(fmt::format("{}: {}", _subject, FromJava(_env, description).value_or("a Java exception")));
  }

  template <class T>
  T Check(T result) const {
    Check();
    return result;
  }

  std::vector<jvalue> Convert(JavaArguments arguments) const {
    std::vector<jvalue> values;
    for (const JavaValue& argument : arguments) {
      const int* number = std::get_if<int>(&argument);
      values.push_back(number ? jvalue{.i = *number} : jvalue{.l = Check(ToJava(_env, std::get<Text>(argument)))});
    }
    return values;
  }

 private:
  JNIEnv& _env;
  std::string _subject;
};

std::string VoidSignature(JavaArguments arguments) {
  std::string signature = "(";
  for (const JavaValue& argument : arguments) {
    signature += std::holds_alternative<int>(argument) ? "I" : "Ljava/lang/String;";
  }
  return signature + ")V";
}

std::string InternalName(std::string className) {
  std::ranges::replace(className, '.', '/');
  return className;
}

/// Keeps a Java object alive beyond the visit that produced it.
class GlobalRef {
 public:
  GlobalRef(JNIEnv& env, jobject local) : _env(env), _object(env.NewGlobalRef(local)) {}
  GlobalRef(const GlobalRef&) = delete;
  GlobalRef& operator=(const GlobalRef&) = delete;
  ~GlobalRef() { _env.DeleteGlobalRef(_object); }

 protected:
  JNIEnv& _env;
  jobject _object;
};

class JniObject final : public JavaObject, GlobalRef {
 public:
  using GlobalRef::GlobalRef;

  void Call(const std::string& method, JavaArguments arguments) override {
    const Visit visit(_env, method);
    const jmethodID id =
        visit.Check(_env.GetMethodID(_env.GetObjectClass(_object), method.c_str(), VoidSignature(arguments).c_str()));
    _env.CallVoidMethodA(_object, id, visit.Convert(arguments).data());
    visit.Check();
  }
};

class JniClass final : public JavaClass, GlobalRef {
 public:
  JniClass(JNIEnv& env, jclass local, std::string name) : GlobalRef(env, local), _name(std::move(name)) {}

  void CallStatic(const std::string& method, JavaArguments arguments) override {
    const Visit visit(_env, _name + '.' + method);
    const jmethodID id = visit.Check(_env.GetStaticMethodID(Class(), method.c_str(), VoidSignature(arguments).c_str()));
    _env.CallStaticVoidMethodA(Class(), id, visit.Convert(arguments).data());
    visit.Check();
  }

  std::unique_ptr<JavaObject> CallFactory(const std::string& method) override {
    const Visit visit(_env, _name + '.' + method);
    const std::string signature = fmt::format("()L{};", InternalName(_name));
    const jmethodID id = visit.Check(_env.GetStaticMethodID(Class(), method.c_str(), signature.c_str()));
    return Keep(visit.Check(_env.CallStaticObjectMethod(Class(), id)));
  }

  std::unique_ptr<JavaObject> GetStaticField(const std::string& field) override {
    const Visit visit(_env, _name + '.' + field);
    const jfieldID id = visit.Check(_env.GetStaticFieldID(Class(), field.c_str(), "Ljava/lang/Object;"));
    return Keep(_env.GetStaticObjectField(Class(), id));
  }

 private:
  jclass Class() const { return static_cast<jclass>(_object); }

  std::unique_ptr<JavaObject> Keep(jobject local) const {
    return local ? std::make_unique<JniObject>(_env, local) : nullptr;
  }

  std::string _name;
};

/// Player.sendMessage. It runs on whichever Java thread calls it.
void JNICALL SendMessage(JNIEnv* env, jclass, jstring object, jstring method, jstring text) {
  RunLogged("a message from Java", [&] {
    SceneObject::SendMessage(FromJava(*env, object).value_or(""), FromJava(*env, method).value_or(""),
                             FromJava(*env, text));
  });
}

void* LoadJvmLibrary() {
  std::string errors;
  for (const char* home : {static_cast<const char*>(std::getenv("JAVA_HOME")), LAUNCHER_DEFAULT_JAVA_HOME}) {
    if (!home || !*home) continue;
    if (void* library = ::dlopen(fmt::format("{}/lib/server/libjvm.so", home).c_str(), RTLD_NOW)) return library;
    errors += fmt::format(" {}.", ::dlerror());
  }
  throw JavaError("No JVM can be loaded." + errors);
}

std::string ClassPath() {
  Dl_info library{};
  ::dladdr(reinterpret_cast<void*>(&SendMessage), &library);
  std::string path = std::filesystem::path(library.dli_fname).replace_filename("launcher.jar");
  for (const std::string& entry : Application::Current().javaClassPath) path += ':' + entry;
  return path;
}

JNIEnv& StartJvm() {
  const auto create = reinterpret_cast<decltype(&JNI_CreateJavaVM)>(::dlsym(LoadJvmLibrary(), "JNI_CreateJavaVM"));
  // -Xrs leaves SIGINT and SIGTERM to the launcher.
  std::vector<std::string> texts = {"-Djava.class.path=" + ClassPath(), "-Xrs", "-XX:-UsePerfData"};
  std::vector<JavaVMOption> options;
  options.reserve(texts.size());
  for (std::string& text : texts) options.push_back({text.data(), nullptr});
  JavaVMInitArgs arguments{JNI_VERSION_1_8, static_cast<jint>(options.size()), options.data(), JNI_FALSE};

  JavaVM* vm = nullptr;
  void* env = nullptr;
  if (!create || create(&vm, &env, &arguments) != JNI_OK) throw JavaError("The JVM did not start");
  return *static_cast<JNIEnv*>(env);
}

/// A process gets one JVM, and one try at it: a failed start stays failed.
JNIEnv& StartedJvm() {
  static const std::variant<JNIEnv*, JavaError> started = []() -> std::variant<JNIEnv*, JavaError> {
    try {
      return &StartJvm();
    } catch (const JavaError& error) {
      return error;
    }
  }();
  if (const auto* error = std::get_if<JavaError>(&started)) throw *error;
  return *std::get<JNIEnv*>(started);
}

JNIEnv& ConnectPlayerClass(JNIEnv& env) {
  const Visit visit(env, Java::kPlayerClass);
  std::string name = "sendMessage";
  std::string signature = VoidSignature({Text(), Text(), Text()});
  const JNINativeMethod method{name.data(), signature.data(), reinterpret_cast<void*>(&SendMessage)};
  env.RegisterNatives(visit.Check(env.FindClass(InternalName(Java::kPlayerClass).c_str())), &method, 1);
  visit.Check();
  return env;
}

}  // namespace

std::unique_ptr<JavaClass> JniJava::Bind(const std::string& className) {
  ExpectMainThread(className);
  static JNIEnv& env = ConnectPlayerClass(StartedJvm());
  const Visit visit(env, className);
  return std::make_unique<JniClass>(env, visit.Check(env.FindClass(InternalName(className).c_str())), className);
}

}  // namespace engine
