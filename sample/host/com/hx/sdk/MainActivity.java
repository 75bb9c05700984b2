package com.hx.sdk;

/** A stand-in for the host's activity. */
public final class MainActivity {
  static volatile String replyObject;

  private MainActivity() {}

  /** Names the scene object that takes the host's answers. */
  public static void Init(String objectName) {
    replyObject = objectName;
  }
}
