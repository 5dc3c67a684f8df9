package airporttest;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/** What the test's CreativeWrapper was asked, in order. */
public final class BridgeLog {
  private static final List<String> calls = new ArrayList<>();
  private static final Map<String, Integer> counts = new HashMap<>();
  private static final Map<String, String> lastArgument = new HashMap<>();
  private static final List<String> events = new ArrayList<>();
  private static final List<String> threads = new ArrayList<>();

  /** The method that throws when called (null: none), as a Java part might. */
  public static volatile String throwFrom;

  private BridgeLog() {}

  /** Called by every method of the test's CreativeWrappers. */
  public static synchronized void record(String method, String argument) {
    final int n = counts.containsKey(method) ? counts.get(method) : 0;
    counts.put(method, n + 1);
    lastArgument.put(method, argument);
    if (n < 1000) {
      calls.add(argument == null ? method : method + "(" + argument + ")");
    }
    if (method.equals("logEvent")) {
      events.add(argument);
      threads.add(Thread.currentThread().getName());
    }
    if (method.equals(throwFrom)) {
      throw new IllegalStateException("the Java part failed in " + method);
    }
  }

  public static synchronized int count(String method) {
    return counts.containsKey(method) ? counts.get(method) : 0;
  }

  public static synchronized String lastArgument(String method) {
    return lastArgument.get(method);
  }

  /** Every call (up to 1000 of each method), in order: "showRate", "showUrl(https://...)". */
  public static synchronized List<String> calls() {
    return new ArrayList<>(calls);
  }

  /** The logEvent arguments, in order. */
  public static synchronized List<String> events() {
    return new ArrayList<>(events);
  }

  public static synchronized List<String> eventThreads() {
    return new ArrayList<>(threads);
  }

  public static synchronized int total() {
    int sum = 0;
    for (int n : counts.values()) {
      sum += n;
    }
    return sum;
  }

  public static synchronized void clear() {
    calls.clear();
    counts.clear();
    lastArgument.clear();
    events.clear();
    threads.clear();
  }
}
