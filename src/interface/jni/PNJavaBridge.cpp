// The Java bridge: the native methods of org.pelorn.PelornInterface.
//
// PelornMain formats through the C entry point and reports its errors to the
// calling Java object's ErrorHandler(int, String). The context of the call in
// progress (environment, calling object, ErrorHandler id) is kept per thread,
// so Java threads calling at the same time each reach their own handler; a
// call made from inside a handler restores the outer call's context when it
// returns.
#include <jni.h>

#include <cstdio>
#include <new>

#include "interface/pelorn.h"

namespace pelorn
{

thread_local JNIEnv* g_env = nullptr;
thread_local jobject g_obj = nullptr;
thread_local jmethodID g_mid = nullptr;

namespace
{

// Saves the calling thread's context and puts it back when the call ends.
class JavaCallContext
{
public:
    JavaCallContext(JNIEnv* env, jobject obj)
        : savedEnv(g_env), savedObj(g_obj), savedMid(g_mid)
    {
        g_env = env;
        g_obj = obj;
        g_mid = nullptr;
    }
    ~JavaCallContext()
    {
        g_env = savedEnv;
        g_obj = savedObj;
        g_mid = savedMid;
    }
    JavaCallContext(const JavaCallContext&) = delete;
    JavaCallContext& operator=(const JavaCallContext&) = delete;

private:
    JNIEnv* savedEnv;
    jobject savedObj;
    jmethodID savedMid;
};

// The UTF-8 bytes of a Java string for the length of one call; null for a
// null string. failed() tells that a non-null string could not be read (an
// OutOfMemoryError is then pending).
class JavaStringBytes
{
public:
    JavaStringBytes(JNIEnv* env, jstring text)
        : env(env), text(text), bytes(text != nullptr ? env->GetStringUTFChars(text, nullptr) : nullptr)
    {
    }
    ~JavaStringBytes()
    {
        if (bytes != nullptr)
            env->ReleaseStringUTFChars(text, bytes);
    }
    JavaStringBytes(const JavaStringBytes&) = delete;
    JavaStringBytes& operator=(const JavaStringBytes&) = delete;

    const char* get() const { return bytes; }
    bool failed() const { return text != nullptr && bytes == nullptr; }

private:
    JNIEnv* env;
    jstring text;
    const char* bytes;
};

}  // namespace

// Error callback handed to PelornMain: calls the Java object's ErrorHandler.
// Once a handler has thrown, the exception stays pending for the Java caller
// and no further Java method is called during this call.
void javaErrorHandler(int errorNumber, const char* errorMessage)
{
    if (g_env == nullptr || g_mid == nullptr || g_env->ExceptionCheck())
        return;
    jstring message = g_env->NewStringUTF(errorMessage);
    if (message == nullptr)
        return;
    g_env->CallVoidMethod(g_obj, g_mid, static_cast<jint>(errorNumber), message);
    g_env->DeleteLocalRef(message);
}

// Allocation callback handed to PelornMain; null when the memory is not there.
char* javaMemoryAlloc(unsigned long size)
{
    return new (std::nothrow) char[size];
}

}  // namespace pelorn

extern "C" JNIEXPORT jstring JNICALL
Java_org_pelorn_PelornInterface_PelornMain(JNIEnv* env, jobject obj, jstring sourceText, jstring optionsText)
{
    using namespace pelorn;
    JavaCallContext context(env, obj);

    jstring emptyText = env->NewStringUTF("");
    if (emptyText == nullptr)
        return nullptr;

    jclass cls = env->GetObjectClass(obj);
    g_mid = env->GetMethodID(cls, "ErrorHandler", "(ILjava/lang/String;)V");
    env->DeleteLocalRef(cls);
    if (g_mid == nullptr)
    {
        // GetMethodID leaves a NoSuchMethodError pending; the caller is
        // told on standard output instead.
        env->ExceptionClear();
        std::fputs("Cannot find java method ErrorHandler\n", stdout);
        std::fflush(stdout);
        return emptyText;
    }

    char* formatted = nullptr;
    {
        JavaStringBytes source(env, sourceText);
        JavaStringBytes options(env, optionsText);
        if (source.failed() || options.failed())
            return nullptr;
        formatted = PelornMain(source.get(), options.get(), javaErrorHandler, javaMemoryAlloc);
    }

    if (env->ExceptionCheck())
    {
        // An ErrorHandler threw: the exception reaches the Java caller.
        delete[] formatted;
        return nullptr;
    }
    if (formatted == nullptr)
        return emptyText;
    jstring result = env->NewStringUTF(formatted);
    delete[] formatted;
    return result;
}

extern "C" JNIEXPORT jstring JNICALL
Java_org_pelorn_PelornInterface_PelornGetVersion(JNIEnv* env, jclass)
{
    return env->NewStringUTF(pelorn::g_version);
}
