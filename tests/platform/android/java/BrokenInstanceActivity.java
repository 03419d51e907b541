// An activity whose "getInstance" throws instead of answering.
public class BrokenInstanceActivity {
    public static Object getInstance() {
        throw new IllegalStateException("not created");
    }

    public void showRate() { RecordedCalls.add("BrokenInstanceActivity.showRate"); }
}
