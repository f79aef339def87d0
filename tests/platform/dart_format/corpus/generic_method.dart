T first<T>(List<T> items) => items.first;
class Box<T extends Object> {
T? value;
}
