#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace engine::java {

// Texts between Java and native code. Native texts are UTF-8; Java's are UTF-16, converted here
// in full (JNI's own "UTF" functions speak a modified UTF-8 that differs for characters outside
// the Basic Multilingual Plane, such as emoji in a player's name). Bytes that are not UTF-8 and
// unpaired surrogates become U+FFFD.

// The text of `value`; null is the empty text.
std::string toString(JNIEnv* env, jstring value);
// The texts of a String[] in order; a null array has none, a null element is the empty text.
std::vector<std::string> toStrings(JNIEnv* env, jobjectArray values);
// A new local reference to a Java string holding `text`; nullptr when Java is out of memory
// (an exception is then pending).
jstring newString(JNIEnv* env, const std::string& text);

} // namespace engine::java
