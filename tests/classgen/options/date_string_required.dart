class KorvaneClass {
  DateTime createdAt;
  List<DateTime> history;

  KorvaneClass({
    required this.createdAt,
    required this.history,
  });

  factory KorvaneClass.fromJson(Map<String, dynamic> json) {
    return KorvaneClass(
      createdAt: DateTime.parse(json['created_at']),
      history: (json['history'] as List)
          .map<DateTime>((e) => DateTime.parse(e))
          .toList(),
    );
  }

  Map<String, dynamic> toJson() {
    return {
      'created_at': createdAt.toIso8601String(),
      'history': history.map((e) => e.toIso8601String()).toList(),
    };
  }

  @override
  bool operator ==(Object other) {
    if (identical(this, other)) return true;
    return other is KorvaneClass &&
        other.createdAt == createdAt &&
        _deepEquals(other.history, history);
  }

  @override
  int get hashCode => Object.hash(createdAt, _deepHash(history));
}

bool _deepEquals(Object? a, Object? b) {
  if (a is List && b is List) {
    if (a.length != b.length) return false;
    for (var i = 0; i < a.length; i++) {
      if (!_deepEquals(a[i], b[i])) return false;
    }
    return true;
  }
  return a == b;
}

int _deepHash(Object? value) {
  if (value is List) return Object.hashAll(value.map(_deepHash));
  return value.hashCode;
}
