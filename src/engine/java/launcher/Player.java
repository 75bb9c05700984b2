package launcher;

/** The launcher as the host's Java code sees it. */
public final class Player {
  /** What the application runs in. */
  public static Object activity = new Player();

  private Player() {}

  /**
   * Hands a text to the receiver of that name on a scene object. Any thread may call this; the message is delivered
   * on the launcher's main thread, between frames.
   */
  public static native void sendMessage(String object, String method, String text);
}
